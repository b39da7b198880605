// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test's steps inside a report's preview, which runs an event loop of its own until its
// window closes: the one way the tests wait for a preview, work in it and close it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

#include "preview/preview_window.h"
#include "report/quick_report.h"

// Runs `open` (a press or a call that shows the report's preview and returns once it has
// closed); once the preview shows, runs `whileOpen` in it, then closes it unless `whileOpen` did.
// A preview, or a message box over it, still open after `safety` is closed and fails the test.
// True when a preview showed.
inline bool runInPreview(SheetReport& report, const std::function<void()>& open,
                         const std::function<void(PreviewWindow&)>& whileOpen,
                         std::chrono::milliseconds safety = std::chrono::minutes(2)) {
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    PreviewWindow* window = report.previewWindow();
    if (window == nullptr || !window->isVisible()) return;
    poll.stop();
    shown = true;
    if (whileOpen) whileOpen(*window);
    if (window->isVisible()) window->close();
  });
  poll.start(10);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&report] {
    ADD_FAILURE() << "the preview had to be closed by the safety timer";
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    if (QWidget* window = report.previewWindow()) window->close();
  });
  guard.start(safety);
  open();
  return shown;
}
