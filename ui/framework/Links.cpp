/*
 * Opens web and mail addresses and hands each opener a failure callback that posts the matching
 * toast.
 */
#include "ui/framework/Links.h"

#include "core/App.h"
#include "engine/services/Device.h"
#include "ui/framework/UiMain.h"

namespace Links {

std::string NotOpenedText(const std::string& url) {
    return "Could not open the link in a web browser. Its address is " + url;
}

std::string MailNotOpenedText(const std::string& address) {
    return "Could not open a mail program. You can write to " + address + " instead.";
}

void OpenWebsite(const std::string& url) {
    // The callback keeps its own copy of the address, so it does not depend on the caller's
    // string.
    App::OpenWebsite(url, [url] { UiMain::Toast(NotOpenedText(url)); });
}

void OpenMail(const std::string& mailto, const std::string& address) {
    Device::OpenUrl(mailto, [address] { UiMain::Toast(MailNotOpenedText(address)); });
}

}  // namespace Links
