/*
 * Finds a form field by scanning in order, so the first of several equal names wins.
 */
#include "outbox/OutboxEntry.h"

namespace korvane::main {

const std::string& OutboxEntry::Field(const std::string& name) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    for (const platform::HttpFormField& field : fields)
        if (field.name == name) return field.value;
    return kNone;
}

}  // namespace korvane::main
