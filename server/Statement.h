#pragma once
// One prepared statement of whichever store the server runs on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Store.h"

namespace backend {

class Statement {
public:
    explicit Statement(std::unique_ptr<StoreStatement> statement) : statement_(std::move(statement)) {}

    // Binds the parameters in order, starting at the first.
    template <class... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    // Steps once; true while there is a row.
    bool Step() { return statement_->Step(); }
    // Runs a statement that returns no rows, or whose rows are not needed.
    void Run() {
        while (Step()) {
        }
    }

    std::string Text(int column) const { return statement_->Text(column); }
    int64_t Integer(int column) const { return statement_->Integer(column); }

private:
    void BindOne(int index, std::string_view value) { statement_->Bind(index, value); }
    void BindOne(int index, const std::string& value) { statement_->Bind(index, std::string_view(value)); }
    void BindOne(int index, const char* value) { statement_->Bind(index, std::string_view(value)); }
    void BindOne(int index, int64_t value) { statement_->Bind(index, value); }
    void BindOne(int index, int value) { statement_->Bind(index, static_cast<int64_t>(value)); }

    std::unique_ptr<StoreStatement> statement_;
};

}  // namespace backend
