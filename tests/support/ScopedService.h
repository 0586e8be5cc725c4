// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Services.h"

#include <type_traits>

namespace scrivolt {

// Replaces one service for the lifetime of the guard and puts the previous one back:
//   ScopedService guard(&Services::prompts, &scripted);
template <class T>
class ScopedService {
public:
    ScopedService(T* Services::*slot, std::type_identity_t<T>* replacement)
        : slot_(slot), previous_(services().*slot)
    {
        services().*slot_ = replacement;
    }
    ~ScopedService() { services().*slot_ = previous_; }

    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* Services::*slot_;
    T* previous_;
};

} // namespace scrivolt
