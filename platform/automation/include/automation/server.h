#pragma once
// Entry points of a shared library that serves classes by name. Define all
// three in the library (extern "C", never throwing):
//
//   trv_create_object: a new object of the named class (matched without
//     regard to case), or null when the library does not serve it; the
//     caller owns the object.
//   trv_register_server / trv_unregister_server: write (remove) the
//     library's class files in the given registry folder with
//     trv::register_class / trv::unregister_class; 0 on success.

#include "automation/creation.h"

#define TRV_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

TRV_SERVER_EXPORT trv::automation_object* trv_create_object(const char* class_name) noexcept;
TRV_SERVER_EXPORT int trv_register_server(const char* folder) noexcept;
TRV_SERVER_EXPORT int trv_unregister_server(const char* folder) noexcept;
