/*
 * Builds the program's settings from built-in defaults, a TOML file, the environment and
 * command-line flags, where a later source overrides an earlier one. The table kKeys drives it
 * all: file keys, flag and variable names, checks, the usage text and the printed summary derive
 * from its rows. Values from the file, the environment and the flags pass through
 * SettingsLoader::Apply, which checks and normalizes them by Kind, stores them and records their
 * source. The first problem ends the load with a message. Secrets are not loaded here but read
 * from their files when asked for.
 */
#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/AtomicFile.h"
#include "platform/language/Language.h"

// The POSIX process environment: an array of "NAME=value" strings ended by a null pointer.
// Programs have to declare it themselves.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Error;
using engine::Result;

// Selects the check and the normalization in Apply, so a new kind needs a case there. Besides
// Required and RequiredPath, Size and Megabytes also refuse an empty value, because their parsers
// find no number in it.
enum class Kind {
    Text,      // anything, may be empty
    Required,  // anything but empty
    BaseUrl,   // http(s)://host[...], trailing "/" dropped so that paths can be appended
    Url,       // http(s)://host[...], kept as written
    Email,
    Host,  // host or host:port
    Path,  // file or directory: "~/" expanded, made absolute
    RequiredPath,
    Size,       // WIDTHxHEIGHT
    Megabytes,  // a whole number from 1 to kMaxMegabytes
    LogLevel,   // debug, warning or error
    Language,   // empty or id
};

// The member pointer lets Apply and Describe reach the setting without naming it. Where it is
// null, Apply stores the value inside the kind's own case and Describe formats it by kind.
struct KeyInfo {
    std::string_view name;
    Kind kind;
    std::string Settings::*field;  // nullptr for the keys that are not texts (window_size, map_tile_cache_mb)
    std::string_view meaning;
};

// Names are written with underscores, as in the file; FlagName and EnvName derive the other
// spellings. The order of the rows is the order of the usage text, of Describe and of the
// environment checks.
constexpr std::array kKeys{
    KeyInfo{"base_url", Kind::BaseUrl, &Settings::baseUrl, "base URL of the back-end API"},
    KeyInfo{"api_credential_file", Kind::Path, &Settings::apiCredentialFile,
            "file holding the API credential"},
    KeyInfo{"ca_file", Kind::Path, &Settings::caFile,
            "CA bundle that verifies the back-end's TLS certificates"},
    KeyInfo{"live_host", Kind::Host, &Settings::liveHost, "host of the live-position server (host[:port])"},
    KeyInfo{"regional_base", Kind::BaseUrl, &Settings::regionalBase, "base URL of the regional-data service"},
    KeyInfo{"regional_key_file", Kind::Path, &Settings::regionalKeyFile,
            "file holding the regional-data key"},
    KeyInfo{"store_url", Kind::BaseUrl, &Settings::storeUrl, "app store address shown with update notices"},
    KeyInfo{"support_email", Kind::Email, &Settings::supportEmail, "support mail address"},
    KeyInfo{"product_page", Kind::Url, &Settings::productPage, "product page address"},
    KeyInfo{"product_name", Kind::Required, &Settings::productName, "product name shown in the app"},
    KeyInfo{"version", Kind::Required, &Settings::version, "app version reported to the back-end"},
    KeyInfo{"package_id", Kind::Required, &Settings::packageId, "package identifier"},
    KeyInfo{"data_dir", Kind::RequiredPath, &Settings::dataDir, "persistent data directory"},
    KeyInfo{
        "location_source", Kind::Text, &Settings::locationSource,
        "where positions come from: gpsd[:HOST:PORT], fixed:LON,LAT, replay[@SPEED]:FILE (GPX, NMEA or CSV)"},
    KeyInfo{"camera_source", Kind::Path, &Settings::cameraSource,
            "image or folder that stands in for the camera"},
    KeyInfo{"map_tiles", Kind::Text, &Settings::mapTiles,
            "map tiles: a directory, an .mbtiles file, a URL template with {z}/{x}/{y}, or none for a plain "
            "grid"},
    KeyInfo{"map_tile_cache_mb", Kind::Megabytes, nullptr,
            "megabytes of downloaded map tiles kept on disk (least recently used go first)"},
    KeyInfo{"window_size", Kind::Size, nullptr, "window size, WIDTHxHEIGHT"},
    KeyInfo{"language", Kind::Language, &Settings::language,
            "language of the texts: empty for the texts as the screens give them, id for Indonesian"},
    KeyInfo{"log_level", Kind::LogLevel, &Settings::logLevel,
            "lowest level written to the debug log file: debug, warning or error (debug lines carry personal "
            "data)"},
};

// The match is exact. The pointer leads into kKeys, which lives as long as the program, so callers
// may keep it.
const KeyInfo* FindKey(std::string_view name) {
    for (const auto& key : kKeys)
        if (key.name == name) return &key;
    return nullptr;
}

// For example, "map_tile_cache_mb" becomes "--map-tile-cache-mb".
std::string FlagName(std::string_view key) {
    std::string flag = "--" + std::string(key);
    std::replace(flag.begin(), flag.end(), '_', '-');
    return flag;
}

// For example, "ca_file" becomes "FIELDSALES_CA_FILE". The cast to unsigned char is needed because
// std::toupper is undefined for negative values.
std::string EnvName(std::string_view key) {
    std::string name = "FIELDSALES_" + std::string(key);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Control characters below 0x20 count as space too, so a stray line break or escape character
// makes an address or host invalid.
bool HasSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) || c < 0x20; });
}

bool IsHttpUrl(std::string_view text) {
    size_t scheme = text.starts_with("https://") ? 8 : text.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || HasSpace(text)) return false;
    std::string_view host = text.substr(scheme, text.find('/', scheme) - scheme);
    return !host.empty() && host.front() != ':';
}

constexpr int kMaxMegabytes = 100000;

// from_chars stops at the first character that is no digit, so the check of `end` is what refuses
// "200MB"; a number too large for int comes back as an error in `ec`. `megabytes` is left alone on
// failure.
bool ParseMegabytes(std::string_view text, int& megabytes) {
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || parsed < 1 ||
        parsed > kMaxMegabytes)
        return false;
    megabytes = parsed;
    return true;
}

// Splits at the first lower-case "x": "540x1200" gives 540 and 1200, while "540x1200x2" fails
// because "1200x2" is not read to its end. Both numbers must lie in 1 to 16384. The result is
// copied out only after both pass, so a failure never leaves half a size behind.
bool ParseSize(std::string_view text, WindowSize& size) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view digits, int& out) {
        if (digits.empty()) return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc{} && end == digits.data() + digits.size() && out >= 1 && out <= 16384;
    };
    WindowSize parsed;
    if (!number(text.substr(0, x), parsed.width) || !number(text.substr(x + 1), parsed.height)) return false;
    size = parsed;
    return true;
}

std::string TomlTypeName(toml::node_type type) {
    switch (type) {
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::date:
        case toml::node_type::time:
        case toml::node_type::date_time:
            return "a date or time";
        default:
            return "not a text";
    }
}

// One --flag VALUE (or --flag=VALUE) from the command line, checked against the known flags.
struct FlagValue {
    // Points into kKeys; --config has no row there and is returned separately by ParseFlags.
    const KeyInfo* key;
    std::string value;
};

}  // namespace

// Applies the sources in order; each Apply* returns the first problem it finds.
class SettingsLoader {
public:
    explicit SettingsLoader(const Settings::Environment& env) : env_(env) {}

    // The flags are parsed first because --config decides which file is read, but applied last so
    // that they win. With language set in the file and given again as a flag, the flag's value is
    // kept. A flag given twice is applied twice, so its last value stands.
    Result<Settings> Run(int argc, const char* const* argv) {
        std::optional<std::string> config;
        std::vector<FlagValue> flags;
        if (auto error = ParseFlags(argc, argv, config, flags)) return Error{*error};
        if (auto error = ApplyDefaults()) return Error{*error};
        if (auto error = ApplyFile(config)) return Error{*error};
        if (auto error = ApplyEnvironment()) return Error{*error};
        for (auto& flag : flags)
            if (auto error = Apply(*flag.key, flag.value, SettingSource::Flag, fs::current_path()))
                return Error{"flag " + FlagName(flag.key->name) + ": " + *error};
        // Apply refuses an empty data_dir, so it can only be empty here when no source gave one
        // and ApplyDefaults found no base directory.
        if (settings_.dataDir.empty())
            return Error{"data_dir is not set, and neither XDG_DATA_HOME nor HOME names a home for it"};
        // The settings are moved out, so one loader serves one Run.
        return std::move(settings_);
    }

private:
    // A variable that is set but empty counts as unset. It therefore cannot clear a value from the
    // file; a flag with an empty value, such as "--support-email=", can.
    std::optional<std::string> Env(const std::string& name) const {
        auto it = env_.find(name);
        if (it == env_.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }

    // An XDG base directory, or the fallback under HOME; empty when neither is known.
    std::string BaseDirectory(const std::string& xdgName, std::string_view homeRelative) const {
        // A relative path in the XDG variable is ignored and the HOME fallback used instead, as if
        // the variable were not set.
        if (auto xdg = Env(xdgName); xdg && fs::path(*xdg).is_absolute()) return *xdg;
        if (auto home = Env("HOME")) return (fs::path(*home) / homeRelative).string();
        return {};
    }

    // Only splits the arguments and matches the names; the values are checked later by Apply, or
    // by ApplyFile for --config.
    std::optional<std::string> ParseFlags(int argc, const char* const* argv,
                                          std::optional<std::string>& config, std::vector<FlagValue>& flags) {
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            if (!arg.starts_with("--")) return "unexpected argument " + Quoted(arg);
            // Only the first "=" separates, so a value may contain more of them. Without one, `eq`
            // is npos and substr returns the whole argument as the flag.
            size_t eq = arg.find('=');
            std::string_view flag = arg.substr(0, eq);
            std::optional<std::string> value;
            if (eq != std::string_view::npos) value = std::string(arg.substr(eq + 1));
            // Stays null for --config, which is how the end of the loop tells it from a flag of
            // the table.
            const KeyInfo* key = nullptr;
            if (flag != "--config") {
                for (const auto& k : kKeys)
                    if (FlagName(k.name) == flag) key = &k;
                if (!key) return UnknownFlag(flag);
            }
            if (!value) {
                if (i + 1 >= argc) return "flag " + std::string(flag) + " needs a value";
                // The next argument is taken whatever it looks like, even if it starts with "--",
                // and the loop then skips it.
                value = argv[++i];
            }
            if (key)
                flags.push_back({key, std::move(*value)});
            else
                config = std::move(*value);
        }
        return std::nullopt;
    }

    // Suggests the dashed spelling when only underscores were wrong: "--base_url" leads to
    // "--base-url".
    static std::string UnknownFlag(std::string_view flag) {
        std::string dashed(flag);
        std::replace(dashed.begin(), dashed.end(), '_', '-');
        for (const auto& k : kKeys)
            if (FlagName(k.name) == dashed && dashed != flag)
                return "unknown flag " + std::string(flag) + " (did you mean " + dashed + "?)";
        return "unknown flag " + std::string(flag) + " (see --help)";
    }

    // Writes the fields directly instead of through Apply, so no source is recorded and SourceOf
    // reports these values as defaults.
    std::optional<std::string> ApplyDefaults() {
        settings_.version = FIELDSALES_VERSION;
        if (std::string data = BaseDirectory("XDG_DATA_HOME", ".local/share"); !data.empty())
            settings_.dataDir = (fs::path(data) / "fieldsales").string();
        return std::nullopt;
    }

    // A file named with --config must exist, while the one in the standard place is optional: if
    // it is missing, or no base directory is known, the load goes on without a file.
    std::optional<std::string> ApplyFile(const std::optional<std::string>& given) {
        std::string path;
        if (given) {
            if (given->empty()) return "flag --config needs a file name";
            path = ExpandHome(*given);
            // With an error code the check does not throw; a path that cannot be examined counts
            // as missing.
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) return "config file " + path + " does not exist";
        } else {
            std::string config = BaseDirectory("XDG_CONFIG_HOME", ".config");
            if (config.empty()) return std::nullopt;
            path = (fs::path(config) / "fieldsales" / "config.toml").string();
            std::error_code ec;
            if (!fs::exists(path, ec)) return std::nullopt;
        }
        toml::table table;
        try {
            table = toml::parse_file(path);
        } catch (const toml::parse_error& e) {
            const auto& at = e.source().begin;
            return path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
                   std::string(e.description());
        }
        // Recorded only after the file has parsed. It is made absolute so that it stays right if
        // the current directory changes later.
        settings_.configFile = fs::absolute(path).string();
        // Relative paths in the file are taken from the file's own directory, whereas those from
        // flags and the environment start at the current directory. With the file in /etc/app,
        // ca_file = "ca.pem" means /etc/app/ca.pem wherever the program is started.
        fs::path base = fs::absolute(path).parent_path();
        for (auto&& [name, node] : table) {
            std::string where = path + ":" + std::to_string(node.source().begin.line);
            const KeyInfo* key = FindKey(name.str());
            if (!key) return where + ": unknown key " + Quoted(name.str()) + UnknownKeyHint(name.str());
            // A number may also be written bare.
            std::optional<std::string> value = node.value<std::string>();
            // An integer is turned back into text so that it goes through the same range check as
            // a quoted one: 200 and "200" give the same setting. For the other kinds a bare number
            // leaves `value` empty and ends in the type error below.
            if (!node.is_string() && key->kind == Kind::Megabytes && node.is_integer())
                value = std::to_string(*node.value<int64_t>());
            if (!value)
                return where + ": " + std::string(key->name) +
                       (key->kind == Kind::Megabytes ? " must be a whole number, not "
                                                     : " must be a text in quotes, not ") +
                       TomlTypeName(node.type());
            if (auto error = Apply(*key, *value, SettingSource::File, base)) return where + ": " + *error;
        }
        return std::nullopt;
    }

    // The reverse of UnknownFlag: keys in the file use underscores, so "base-url" suggests
    // "base_url". If that matches nothing either, the message lists the known keys.
    static std::string UnknownKeyHint(std::string_view name) {
        std::string underscored(name);
        std::replace(underscored.begin(), underscored.end(), '-', '_');
        if (underscored != name && FindKey(underscored)) return " (did you mean " + underscored + "?)";
        std::string known;
        for (const auto& k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k.name);
        return " (known keys: " + known + ")";
    }

    // Looks up the variable of each row instead of scanning the environment, so a variable with
    // the prefix but no matching row is not reported.
    std::optional<std::string> ApplyEnvironment() {
        for (const auto& key : kKeys) {
            std::string name = EnvName(key.name);
            if (auto value = Env(name))
                if (auto error = Apply(key, *value, SettingSource::Environment, fs::current_path()))
                    return "environment " + name + ": " + *error;
        }
        return std::nullopt;
    }

    // Only the user's own home is expanded: with HOME=/home/u, "~/tiles" becomes "/home/u/tiles",
    // but "~other/tiles" stays as it is. Without HOME the path is returned unchanged.
    std::string ExpandHome(const std::string& path) const {
        if (path == "~" || path.starts_with("~/"))
            if (auto home = Env("HOME")) return *home + path.substr(1);
        return path;
    }

    // Checks and stores one value; the error names the key but not where the value came from.
    std::optional<std::string> Apply(const KeyInfo& key, std::string value, SettingSource source,
                                     const fs::path& base) {
        std::string name(key.name);
        // A failed check returns from inside the switch, before anything is stored, so a setting
        // never holds a value that was refused.
        switch (key.kind) {
            case Kind::Text:
                break;
            case Kind::Required:
                if (value.empty()) return name + " must not be empty";
                break;
            case Kind::BaseUrl:
            case Kind::Url:
                if (!value.empty() && !IsHttpUrl(value))
                    return name + " " + Quoted(value) + " is not an http:// or https:// address";
                if (key.kind == Kind::BaseUrl)
                    while (value.ends_with('/') && value.find("//") + 2 < value.size()) value.pop_back();
                break;
            case Kind::Email: {
                // A rough check: the first "@" needs something before and after it, and there may
                // be no spaces. An empty address is allowed and means that none is given.
                size_t at = value.find('@');
                if (!value.empty() &&
                    (at == 0 || at == std::string::npos || at + 1 == value.size() || HasSpace(value)))
                    return name + " " + Quoted(value) + " is not a mail address";
                break;
            }
            case Kind::Host:
                if (!value.empty() &&
                    (HasSpace(value) || value.find('/') != std::string::npos || value.front() == ':'))
                    return name + " " + Quoted(value) + " is not a host name (host or host:port, no scheme)";
                break;
            case Kind::RequiredPath:
                if (value.empty()) return name + " must not be empty";
                // Beyond not being empty, a required path is treated like any other path.
                [[fallthrough]];
            case Kind::Path:
                // Joining with an absolute path yields that path alone, so `base` only affects
                // relative ones. The normalization works on the text: base /etc/app with
                // "../ca.pem" gives /etc/ca.pem, without following symbolic links or asking
                // whether the file exists.
                if (!value.empty()) value = (base / ExpandHome(value)).lexically_normal().string();
                break;
            case Kind::LogLevel:
                if (!value.empty() && value != "debug" && value != "warning" && value != "error")
                    return name + " " + Quoted(value) + " is not debug, warning or error";
                break;
            case Kind::Language:
                if (!IsLanguage(value))
                    return name + " " + Quoted(value) + " is not a language of the app (empty or id)";
                break;
            case Kind::Size:
                // This kind and Megabytes have no text field, so the parser writes the setting
                // itself, and only when the value is valid.
                if (!ParseSize(value, settings_.windowSize))
                    return name + " " + Quoted(value) + " is not WIDTHxHEIGHT (for example 540x1200)";
                break;
            case Kind::Megabytes:
                if (!ParseMegabytes(value, settings_.mapTileCacheMb))
                    return name + " " + Quoted(value) + " is not a whole number of megabytes from 1 to " +
                           std::to_string(kMaxMegabytes);
                break;
        }
        if (key.field) settings_.*key.field = std::move(value);
        // Overwrites the source recorded before, so SourceOf names the last one that set the key.
        settings_.sources_[name] = source;
        return std::nullopt;
    }

    // A reference, so the caller's environment must outlive the loader; in Load it does, as the
    // loader is a temporary.
    const Settings::Environment& env_;
    Settings settings_;
};

Result<Settings> Settings::Load(int argc, const char* const* argv, const Environment& env) {
    try {
        return SettingsLoader(env).Run(argc, argv);
    } catch (const std::exception& e) {
        // The file system calls can throw on strange paths; the caller still gets a message.
        return Error{std::string("cannot read the settings: ") + e.what()};
    }
}

// Splits at the first "=", since a value may contain more of them, and passes over entries without
// one. Taking the environment as a map lets Load run with any set of variables.
Settings::Environment Settings::CurrentEnvironment() {
    Environment env;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text = *entry;
        size_t eq = text.find('=');
        if (eq != std::string_view::npos) env.emplace(text.substr(0, eq), text.substr(eq + 1));
    }
    return env;
}

std::string Settings::Usage() {
    std::string usage;
    for (const auto& key : kKeys) {
        std::string flag = "  " + FlagName(key.name) + " VALUE";
        // Pads to column 32 so that the meanings line up: "  --ca-file VALUE" has 17 characters
        // and gets 15 spaces. A longer flag would still get one space.
        flag.resize(std::max<size_t>(flag.size() + 1, 32), ' ');
        usage += flag + std::string(key.meaning) + "\n";
    }
    return usage;
}

namespace {

// The file is read again on each call, and the secret is not kept in the settings, so Describe can
// print only the path. Line ends are cut from the end because text editors add them; other spaces
// stay part of the secret. A file with nothing but line ends counts as empty. The errors name the
// key and the path, not the content.
Result<std::string> ReadSecret(std::string_view key, const std::string& path) {
    if (path.empty()) return Error{std::string(key) + " is not set"};
    auto text = engine::ReadWholeFile(path);
    if (!text) return Error{std::string(key) + ": cannot read " + path};
    std::string secret = std::move(text.value());
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    if (secret.empty()) return Error{std::string(key) + ": " + path + " is empty"};
    return secret;
}

const char* SourceName(SettingSource source) {
    switch (source) {
        case SettingSource::Default:
            return "default";
        case SettingSource::File:
            return "file";
        case SettingSource::Environment:
            return "environment";
        case SettingSource::Flag:
            return "flag";
    }
    return "";
}

}  // namespace

Result<std::string> Settings::ApiCredential() const {
    return ReadSecret("api_credential_file", apiCredentialFile);
}

Result<std::string> Settings::RegionalKey() const { return ReadSecret("regional_key_file", regionalKeyFile); }

// With the product name "My App" and version "1.2" this gives "My-App/1.2". The support address
// follows in parentheses when one is set.
std::string Settings::UserAgent() const {
    // A product token holds no spaces.
    std::string product = productName;
    std::replace_if(
        product.begin(), product.end(), [](unsigned char c) { return std::isspace(c); }, '-');
    std::string agent = product + "/" + version;
    if (!supportEmail.empty()) agent += " (+" + supportEmail + ")";
    return agent;
}

// Apply records a source for each value it stores, so a key without a record still has its
// default. A name that is no key at all gives Default too.
SettingSource Settings::SourceOf(std::string_view key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? SettingSource::Default : it->second;
}

std::string Settings::Describe() const {
    std::string text = "config file = " + (configFile.empty() ? std::string("(none)") : configFile) + "\n";
    for (const auto& key : kKeys) {
        // Shows the values after normalization, not as they were typed. Rows without a text field
        // are told apart by kind, with the window size as the last case, so another such kind
        // needs its own branch here.
        std::string value = key.field ? this->*key.field
                            : key.kind == Kind::Megabytes
                                ? std::to_string(mapTileCacheMb)
                                : std::to_string(windowSize.width) + "x" + std::to_string(windowSize.height);
        text += std::string(key.name) + " = " + value + " (" + SourceName(SourceOf(key.name)) + ")\n";
    }
    return text;
}

}  // namespace platform
