#pragma once
// A library module started in a private home: English, default settings,
// an empty class registry.

#include "library.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <memory>

namespace travnum::test {

class module_test : public ::testing::Test {
protected:
    module_test() {
        home.set_env("LC_ALL", "C");
        trv::set_class_registry_folder(home.root() / "classes");
    }
    ~module_test() override { trv::set_class_registry_folder({}); }

    library_module& module() {
        if (!module_) module_ = std::make_unique<library_module>();
        return *module_;
    }

    trv::test::temp_home home;

private:
    std::unique_ptr<library_module> module_;
};

}  // namespace travnum::test
