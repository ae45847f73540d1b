#include "core/Kongregate.h"

#include "core/Conv.h"
#include "engine/services/WebPortal.h"

bool Kongregate::IsGuest() {
    if (!m_IsGuest && m_Username.empty()) CallAPIFunction("kongregate.services.isGuest()", "SetIsGuest");
    return m_IsGuest;
}

std::string Kongregate::Username() {
    if (m_Username.empty()) CallAPIFunction("kongregate.services.getUsername()", "SetUsername");
    return m_Username;
}

std::string Kongregate::UserId() {
    if (m_UserId.empty()) CallAPIFunction("kongregate.services.getUserId()", "SetUserId");
    return m_UserId;
}

int64_t Kongregate::UserIdLong() {
    return Conv::StringToLong(UserId());
}

void Kongregate::SubmitStat(const std::string& /*statistic*/, int32_t /*value*/, bool /*force*/) {}

void Kongregate::CallAPIFunction(const std::string& functionCall, const std::string& /*callback*/) {
    if (APILoaded) WebPortal::Current().EvaluateScript(functionCall);
}
