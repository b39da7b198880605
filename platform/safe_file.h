// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all: a temporary file beside it takes its place only once every
// byte is on the disk, with the reason in Portuguese when that cannot be done.
#pragma once

#include <QString>
#include <functional>

#include "platform/result.h"

class QIODevice;

// Fills a file through `write`, which gets a device open for writing and returns an error with
// the reason when it cannot produce the contents itself. The contents go to a new temporary file in
// the target's folder; only when `write` succeeded and every write, the flush to the disk and the
// close succeeded does it replace the target (an existing file keeps its permissions; a symbolic
// link is followed). On any error the target is left exactly as it was, absent or the old file, no
// temporary file stays behind, and the error's text is the reason, e.g. "sem espaço no disco".
Result<void> writeFileWhole(const QString& path,
                            const std::function<Result<void>(QIODevice&)>& write);

// The reason for a system error number as the messages give it: the common ones in Portuguese,
// any other as the system words it.
QString fileErrorReason(int errorNumber);
