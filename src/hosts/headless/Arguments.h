#pragma once
// A command's arguments, read with checks. A missing or mistyped argument throws CommandError with a message
// naming the command and the argument; the dispatcher turns it into an error answer, so command code reads
// straight through. Nothing thrown here leaves the dispatcher.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/headless/Protocol.h"

namespace hosts {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command that was understood but cannot be carried out ("not tappable: covered by ..."). Unlike
// Arguments::Fail the message is not prefixed with the command, so drivers can match it as documented.
[[noreturn]] inline void Refuse(const std::string& message) { throw CommandError(message); }

class Arguments {
public:
    Arguments(std::string cmd, Json object) : cmd_(std::move(cmd)), object_(std::move(object)) {}

    const std::string& cmd() const { return cmd_; }
    bool Has(const std::string& key) const { return object_.contains(key); }
    const Json& Raw(const std::string& key) const { return object_.at(key); }

    // Required arguments.
    double Number(const std::string& key) const;
    int64_t Integer(const std::string& key) const;
    std::string Text(const std::string& key) const;
    bool Bool(const std::string& key) const;
    const Json& Object(const std::string& key) const;

    // Optional arguments: nullopt when absent; present with the wrong type is still an error.
    std::optional<double> OptionalNumber(const std::string& key) const;
    std::optional<int64_t> OptionalInteger(const std::string& key) const;
    std::optional<std::string> OptionalText(const std::string& key) const;
    std::optional<bool> OptionalBool(const std::string& key) const;

    // Rejects arguments outside `allowed`, so that a misspelt one is not silently ignored.
    void Only(const std::vector<std::string>& allowed) const;
    // Exactly one of `keys` must be given; returns it.
    std::string OneOf(const std::vector<std::string>& keys) const;

    // A malformed request: the message is prefixed with the command ("advance: seconds must be a number").
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const Json& Required(const std::string& key) const;

    std::string cmd_;
    Json object_;
};

}  // namespace hosts
