#pragma once

#include <QObject>
#include <memory>
#include <vector>

// Each test class of this executable registers a factory here; main() runs them all.
using ReportTestFactory = std::unique_ptr<QObject> (*)();
std::vector<ReportTestFactory> &reportTests();

struct ReportTestRegistration {
    explicit ReportTestRegistration(ReportTestFactory factory) { reportTests().push_back(factory); }
};

#define REGISTER_REPORT_TEST(Class)                                                    \
    static const ReportTestRegistration registration##Class(                           \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); })
