// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number field's mask of each program, which is also the shape its numbers have in a text.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view kExportMask = "9999999999-9;0;_";     // Rotulex DE/DSE
inline constexpr std::string_view kImportMask = "99/9999999-9;0;_";     // Rotulex DI/DSI
inline constexpr std::string_view kDueMask = "99BR999999999-9;0;_";     // Rotulex DU-E
inline constexpr std::string_view kDuimpMask = "99BR9999999999-9;0;_";  // Rotulex DUIMP

// Every program's mask: a number pasted into one program may be another's.
inline constexpr std::array<std::string_view, 4> kProgramMasks{kExportMask, kImportMask, kDueMask,
                                                               kDuimpMask};
