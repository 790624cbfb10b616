// The message of the error an action raises, for tests that compare whole
// messages; an action that raises nothing fails the test.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

namespace testsupport {

template <typename Error = std::exception>
std::string error_message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

}  // namespace testsupport
