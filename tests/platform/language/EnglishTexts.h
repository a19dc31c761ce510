#pragma once
// Every English text the app shows as its own, exactly as shown by default; each must have an Indonesian
// entry in po/id.po.

#include <array>

namespace language_test {

inline constexpr std::array kEnglishTexts = {
    "Connection Error",
    "Can't to connecting to server",
    "Sign in Failed",
    "Do you want to logout ?",
    "Yes, sure",
    "No, I changed my mind",
    "Internet connection too slow",
    "Internet connection is unstable",
    "Timeout",
    "User Agreement",
    "By clicking 'Accept', you agree to our <color=\"black\">User Agreement</color>",
    "Accept",
    "Quit",
    "Role",
    "Payment Method",
    "Cash",
    "Credit",
    "Order ID",
    "Stock: ",
    "Select a image file",
};

}  // namespace language_test
