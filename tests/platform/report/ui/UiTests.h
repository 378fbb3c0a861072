#pragma once

#include <QObject>
#include <memory>
#include <vector>

// Each test class of this executable registers a factory here; main() runs them all.
using UiTestFactory = std::unique_ptr<QObject> (*)();
std::vector<UiTestFactory> &uiTests();

struct UiTestRegistration {
    explicit UiTestRegistration(UiTestFactory factory) { uiTests().push_back(factory); }
};

#define REGISTER_UI_TEST(Class)                                                        \
    static const UiTestRegistration registration##Class(                               \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); })
