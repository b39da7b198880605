// Runs a test's steps in a report's preview, which shows and returns at once and tells its
// closing by the report's previewClosed: the one way the tests wait for a preview, work in it and
// close it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>

#include "preview/preview_window.h"
#include "report/sheet_report.h"

// Runs `open` (a press or a call that shows the report's preview); once the preview is on the
// screen, runs `whileOpen` in it, then closes it unless `whileOpen` did, and waits for the
// report's previewClosed and for the window to go. A preview not on the screen within `safety`, or
// one that does not tell its closing, fails the test. True when a preview showed.
inline bool runInPreview(SheetReport& report, const std::function<void()>& open,
                         const std::function<void(PreviewWindow&)>& whileOpen,
                         std::chrono::milliseconds safety = std::chrono::seconds(30)) {
  QSignalSpy closed(&report, &SheetReport::previewClosed);
  open();
  const QPointer<PreviewWindow> window = report.previewWindow();
  if (window == nullptr) return false;
  if (!QTest::qWaitForWindowExposed(window, static_cast<int>(safety.count()))) {
    ADD_FAILURE() << "the preview did not show";
  }
  if (whileOpen) whileOpen(*window);
  // A message box or dialog left over the preview goes with it.
  if (window != nullptr && report.previewWindow() == window) window->close();
  if (closed.isEmpty() && !closed.wait(static_cast<int>(safety.count()))) {
    ADD_FAILURE() << "the preview did not tell its closing";
  }
  EXPECT_EQ(closed.count(), 1) << "the preview's closing is told once";
  // What the closing set going has run once its window has gone.
  EXPECT_TRUE(
      QTest::qWaitFor([&window] { return window == nullptr; }, static_cast<int>(safety.count())))
      << "the closed preview's window stayed";
  return true;
}

// The modal window of that class the last step opened, once it is up; nullptr, failing the test,
// when none comes. Dialogs open without a loop of their own: the step has returned, and the test
// answers the dialog here.
template <class Dialog>
Dialog* shownModal(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
  Dialog* shown = nullptr;
  const bool up = QTest::qWaitFor(
      [&shown] {
        shown = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        return shown != nullptr && shown->isVisible();
      },
      static_cast<int>(wait.count()));
  if (!up) {
    ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up";
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "but a " << modal->metaObject()->className();
    }
    return nullptr;
  }
  return shown;
}
