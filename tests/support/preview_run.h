// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test's steps in a report's preview, which shows and returns at once and tells its
// closing by the report's previewClosed: the one way the tests wait for a preview, work in it and
// close it. Qt's test library is not needed (the Windows build's tests have none).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "preview/preview_window.h"
#include "report/sheet_report.h"

namespace preview_run {

// Runs the event loop until `done` is called or `limit` has passed; true when it was called.
// `arm` connects `done` to what is awaited, with `context` as the connection's context, which
// goes when the wait ends.
inline bool runUntil(
    const std::function<void(QObject& context, const std::function<void()>& done)>& arm,
    std::chrono::milliseconds limit) {
  QEventLoop loop;
  bool called = false;
  arm(loop, [&] {
    called = true;
    loop.quit();
  });
  if (called) return true;
  QTimer::singleShot(limit, &loop, &QEventLoop::quit);
  loop.exec();
  return called;
}

// Tells when its window is exposed on the screen.
class ExposeWatch : public QObject {
 public:
  ExposeWatch(QWindow& window, std::function<void()> exposed)
      : window_(window), exposed_(std::move(exposed)) {
    window_.installEventFilter(this);
  }
  ~ExposeWatch() override { window_.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) exposed_();
    return false;
  }

 private:
  QWindow& window_;
  std::function<void()> exposed_;
};

}  // namespace preview_run

// Waits, on the window system's expose event, until the window is on the screen.
inline bool waitUntilExposed(QWidget& widget, std::chrono::milliseconds limit) {
  QWindow* window = widget.windowHandle();
  if (window == nullptr) return false;
  if (window->isExposed()) return true;
  std::unique_ptr<preview_run::ExposeWatch> watch;
  return preview_run::runUntil(
      [&](QObject&, const std::function<void()>& done) {
        watch = std::make_unique<preview_run::ExposeWatch>(*window, done);
      },
      limit);
}

// Runs `start` (by default the window's printPage; or a press of "Imprimir") and waits on the
// window's event loop for its printFinished; the outcome it told. A print that tells none within
// `limit` fails the test.
inline Result<void, PagePrintProblem> printAndWait(
    PreviewWindow& window, const std::function<void()>& start = {},
    std::chrono::milliseconds limit = std::chrono::seconds(120)) {
  std::optional<Result<void, PagePrintProblem>> outcome;
  const bool told = preview_run::runUntil(
      [&](QObject& context, const std::function<void()>& done) {
        QObject::connect(&window, &PreviewWindow::printFinished, &context,
                         [&outcome, done](const Result<void, PagePrintProblem>& told) {
                           outcome = told;
                           done();
                         });
        if (start) {
          start();
        } else {
          window.printPage();
        }
      },
      limit);
  if (!told || !outcome) {
    ADD_FAILURE() << "the print told no outcome";
    return Error(PagePrintProblem::NotPrinted, "no outcome told");
  }
  return *outcome;
}

// Runs `open` (a press or a call that shows the report's preview); once the preview is on the
// screen, runs `whileOpen` in it, then closes it unless `whileOpen` did, and waits for the
// report's previewClosed and for the window to go. A preview not on the screen within `safety`,
// one that does not tell its closing, or whose window stays, fails the test. True when a preview
// showed.
inline bool runInPreview(SheetReport& report, const std::function<void()>& open,
                         const std::function<void(PreviewWindow&)>& whileOpen,
                         std::chrono::milliseconds safety = std::chrono::seconds(30)) {
  int closings = 0;
  const QMetaObject::Connection counting =
      QObject::connect(&report, &SheetReport::previewClosed, [&closings] { ++closings; });
  open();
  const QPointer<PreviewWindow> window = report.previewWindow();
  if (window == nullptr) {
    QObject::disconnect(counting);
    return false;
  }
  if (!waitUntilExposed(*window, safety)) ADD_FAILURE() << "the preview did not show";
  if (whileOpen) whileOpen(*window);
  // A message box or dialog left over the preview goes with it.
  if (window != nullptr && report.previewWindow() == window) window->close();
  if (closings == 0) {
    preview_run::runUntil(
        [&report](QObject& context, const std::function<void()>& done) {
          QObject::connect(&report, &SheetReport::previewClosed, &context, done);
        },
        safety);
  }
  QObject::disconnect(counting);
  EXPECT_EQ(closings, 1) << "the preview's closing is told once";
  // What the closing set going has run once its window has gone.
  if (window != nullptr) {
    const bool gone = preview_run::runUntil(
        [&window](QObject& context, const std::function<void()>& done) {
          QObject::connect(window, &QObject::destroyed, &context, done);
        },
        safety);
    EXPECT_TRUE(gone) << "the closed preview's window stayed";
  }
  return true;
}

// The modal window of that class the last step opened: dialogs open without a loop of their own,
// so the step has returned with it up, and the test answers it here. nullptr, failing the test,
// when there is none.
template <class Dialog>
Dialog* shownModal() {
  auto* shown = qobject_cast<Dialog*>(QApplication::activeModalWidget());
  if (shown == nullptr || !shown->isVisible()) {
    ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " is up";
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "but a " << modal->metaObject()->className();
    }
    return nullptr;
  }
  return shown;
}
