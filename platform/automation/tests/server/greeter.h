#pragma once
// The interface of the test class served by the test library.
#include "automation/creation.h"

#include <string>

class test_greeter : public trv::automation_object {
public:
    virtual std::string greet() const = 0;
};
