#pragma once
// Server communication, data side: the answer envelopes (Envelopes.h), the generic JSON reader and writer of
// described records (json/), and this static helper that screens call. Screens hand back-end answers, cached
// screen data and live-channel messages to FromJson and ToJson; the request runner and the API catalogue sit
// beside it in the same folder. It builds on the engine only.

#include <string>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "net/json/JsonReader.h"
#include "net/json/JsonWriter.h"
#include "net/json/TypeName.h"

namespace korvane::main {

class CustomExtension {
public:
    // Callers are written as if a parse always yields a record: on failure one warning names the record type
    // and the reason, and the default record comes back, whose envelope fails its success test.
    template <class T>
    static T FromJson(std::string_view value) {
        engine::Result<T> read = net::json::Read<T>(value);
        if (read) return std::move(read.value());
        ReportReadFailure(net::json::TypeName<T>(), read.error());
        return T{};
    }

    // One record as compact JSON; a vector of records as one array ("[{..},{..}]", "[]").
    template <class T>
    static std::string ToJson(const T& value) {
        return net::json::Write(value);
    }

    static bool IsEmpty(std::string_view value) { return value.empty(); }
    static bool IsEmpty(const char* value) { return value == nullptr || *value == '\0'; }

    // The component T on the descendant at `path` (the rectangle itself for RectTransform); nullptr when the
    // path does not resolve or the object has no such component.
    template <class T>
    static T* Find(engine::RectTransform& transform, std::string_view path) {
        engine::GameObject* found = transform.gameObject().Find(path);
        if (!found) return nullptr;
        if constexpr (std::is_same_v<T, engine::RectTransform>)
            return &found->transform();
        else if constexpr (std::is_same_v<T, engine::GameObject>)
            return found;
        else
            return found->GetComponent<T>();
    }

    static void SetActive(engine::RectTransform& transform, bool value) {
        transform.gameObject().SetActive(value);
    }

    // Edge insets relative to the anchors; the other coordinate of the corner stays.
    static void SetLeft(engine::RectTransform& rt, float left);
    static void SetRight(engine::RectTransform& rt, float right);
    static void SetTop(engine::RectTransform& rt, float top);
    static void SetBottom(engine::RectTransform& rt, float bottom);

    static void CopyToClipboard(const std::string& text);

private:
    static void ReportReadFailure(std::string_view type, std::string_view reason);
};

}  // namespace korvane::main
