#pragma once

#include <string>

// The screens' web links and feedback mail. An address that does not open (no browser or mail program
// on the machine) is not lost: a toast says so and names the address.
namespace Links {

// The toast for the web address `url` that did not open.
std::string NotOpenedText(const std::string& url);
// The toast for a feedback mail that did not open: where to write instead.
std::string MailNotOpenedText(const std::string& address);

// Opens `url` with App::OpenWebsite; when it does not open, posts NotOpenedText (UiMain::Toast).
void OpenWebsite(const std::string& url);
// Opens the "mailto:" address `mailto` on the device; when it does not open, posts MailNotOpenedText
// for `address`.
void OpenMail(const std::string& mailto, const std::string& address);

}  // namespace Links
