/*
 * Writes alerts, questions and toasts to the log instead of a screen. The callbacks given to
 * show() and ask() are dropped uncalled, so a notice that releases the lock on closing would go on
 * holding it.
 */
#include "mobile/controller/notifications/standins/NoticeServices.h"

#include "common/util/logging/Log.h"

namespace mobile::controller::notifications::standins {

using common::util::logging::Log;

void LoggedAlerts::show(const std::string&, const std::string&, const std::string&, std::function<void()>) {
    Log::i("alert shown", "CommunicationProxy");
}

void LoggedAlerts::ask(const std::string& titleKey, const std::string& messageKey, const std::vector<std::string>&,
                       std::function<void(const std::string&)>) {
    Log::i("question " + titleKey + "/" + messageKey, "CommunicationProxy");
}

void LoggedAlerts::toast(const std::string& messageKey, double) { Log::i("toast " + messageKey, "CommunicationProxy"); }

}  // namespace mobile::controller::notifications::standins
