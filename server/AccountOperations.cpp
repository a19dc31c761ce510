/*
 * Checks a posted user name and password against app_user and opens a session for a match, or ends
 * a session by its token. SignIn validates both fields before it touches the database, copies the
 * row out under a read session, verifies the hash, and only then locks the database to issue a
 * token.
 */
#include "AccountOperations.h"

#include "Clock.h"
#include "PasswordHash.h"
#include "Sessions.h"

namespace backend {

Json AccountOperations::SignIn(const FormBody& form) const {
    auto username = form.Require("username", 64);
    if (!username) return Envelope::Failed(username.error());
    auto password = form.Require("password", 256);
    if (!password) return Envelope::Failed(password.error());

    // Stays empty when no row matches, and the check after the block refuses an empty hash.
    std::string storedHash;
    Json user;
    {
        auto session = database_.Read();
        auto row = session.Prepare(
            "SELECT password_hash, nama, alamat, no_telp, username, first_join, file_path_photo, "
            "file_name_photo, "
            "role_name, role_id, id, kode_list_depo FROM app_user WHERE username = ?");
        row.Bind(username.value());
        if (row.Step()) {
            storedHash = row.Text(0);
            // Column numbers follow the SELECT list from 0, so a column added in the middle shifts
            // every later one.
            user["nama"] = row.Text(1);
            user["alamat"] = row.Text(2);
            user["no_telp"] = row.Text(3);
            user["username"] = row.Text(4);
            user["first_join"] = row.Text(5);
            user["file_path_photo"] = row.Text(6);
            user["file_name_photo"] = row.Text(7);
            user["role_name"] = row.Text(8);
            user["role_id"] = row.Text(9);
            // The id goes out as text, so 42 is sent as "42".
            user["id_user"] = std::to_string(row.Integer(10));
            user["kode_list_depo"] = row.Text(11);
        }
    }
    // The slow hash runs outside the database lock so that sign-ins do not hold up other requests.
    if (storedHash.empty() || !PasswordHash::Verify(password.value(), storedHash))
        return Envelope::Failed("Username atau password salah");
    // The session is issued for the name as stored in the row, not as typed in the form.
    user["session_token"] =
        Sessions::Issue(database_.Lock(), user["username"].get<std::string>(), Clock::Seconds());
    return Envelope::Success("Sign in success", std::move(user));
}

Json AccountOperations::SignOut(std::string_view sessionToken) const {
    if (!Sessions::Revoke(database_.Lock(), sessionToken)) return Envelope::Failed(kInvalidSession);
    return Envelope::Success("Sign out success");
}

}  // namespace backend
