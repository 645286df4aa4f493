#pragma once
// The name of the user the program runs for, to prefill the login.
#include <optional>
#include <string>

namespace korvant::platform {

class UserInfo {
public:
    virtual ~UserInfo() = default;
    virtual std::string userName() = 0; // "" when it cannot be found
};

// The login name of the real user id from the password database, else $USER, else "".
class SystemUserInfo : public UserInfo {
public:
    std::string userName() override;
};

class FixedUserInfo : public UserInfo {
public:
    explicit FixedUserInfo(std::string name) : name_(std::move(name)) {}
    std::string userName() override { return name_; }

private:
    std::string name_;
};

// The choice SystemUserInfo makes: the password database's name when there is one, else
// the environment's.
std::string chooseUserName(const std::optional<std::string>& fromPasswd, const char* fromEnvironment);

} // namespace korvant::platform
