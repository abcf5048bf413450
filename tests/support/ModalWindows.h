#pragma once

// Window tests: answering the modal windows a handler opens with exec().
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace ktv::test {

// Calls `answer` with the next modal window once it is shown (its exec() loop runs the call);
// `answer` closes it, e.g. by clicking a button. Gives up after about five seconds of waiting, so
// that a window that never comes fails the test instead of hanging it.
inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer = std::move(answer), tries, poll]() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
      *poll = nullptr;  // breaks the cycle of the shared function
      return;
    }
    if (++*tries < 500) {
      QTimer::singleShot(10, *poll);
    } else {
      *poll = nullptr;
    }
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace ktv::test
