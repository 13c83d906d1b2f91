/*
 * Tests QtPrompter with real Qt dialogs. message and input block in the dialog's exec(), so each
 * test first arms WhenShown. Its timer fires inside that modal loop, finds the visible dialog,
 * copies what it shows into Seen or into locals, then answers with a click, a key press or accept
 * and reject. The tables then check the button sets, the icon mapping, the Enter and Escape
 * answers, plain-text display and what the input box returns.
 */
#include "platform/qt/qtprompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace fl {
namespace {

// Waits (from the event loop that the dialog's exec() runs) for a visible dialog of type D, then
// hands it to answer. A dialog that answer leaves open is rejected after a while, so a wrong answer
// fails the test instead of hanging it.
template <typename D>
void WhenShown(std::function<void(D*)> answer) {
  // The timer lives on the heap and deletes itself through deleteLater, because WhenShown returns
  // long before any dialog appears.
  auto* timer = new QTimer;
  // Shared, so every copy of the lambda counts down the same 5000 ms deadline.
  auto deadline = std::make_shared<QDeadlineTimer>(5000);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      D* dialog = qobject_cast<D*>(w);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      // The QPointer turns null if the dialog is destroyed after answering, so the late check
      // never touches a freed widget.
      QPointer<D> guard(dialog);
      answer(dialog);
      // Parented to the dialog, this single shot goes away if the dialog is deleted first;
      // otherwise, a dialog still visible after 2000 ms counts as a failure and is rejected so
      // that exec() returns.
      QTimer::singleShot(2000, dialog, [guard] {
        if (guard && guard->isVisible()) {
          ADD_FAILURE() << "the dialog stayed open";
          guard->reject();
        }
      });
      return;
    }
    // Polled every 5 ms; once 5 s pass with no visible dialog, polling stops and the test fails.
    if (deadline->hasExpired()) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no dialog was shown";
    }
  });
  timer->start(5);
}

// What a box looked like when the test saw it.
struct Seen {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QString text, title;
};

// Shows a box through the prompter and answers it with press (a key or a click) once seen.
PromptAnswer Show(Seen& seen, std::function<void(QMessageBox*)> press, const std::string& text,
                  const std::string& title, PromptButtons buttons, PromptIcon icon, PromptAnswer def) {
  WhenShown<QMessageBox>([&seen, press](QMessageBox* box) {
    seen.buttons = box->standardButtons();
    // defaultButton() may be null; otherwise its push button is mapped back to the standard button
    // it stands for.
    seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    seen.icon = box->icon();
    seen.format = box->textFormat();
    seen.text = box->text();
    seen.title = box->windowTitle();
    press(box);
  });
  QtPrompter prompter;
  // The answer arrives from inside this call, which blocks until the box closes.
  return prompter.message(text, title, buttons, icon, def);
}

std::function<void(QMessageBox*)> Click(QMessageBox::StandardButton b) {
  return [b](QMessageBox* box) {
    QAbstractButton* button = box->button(b);
    // ASSERT in a void lambda returns only from the lambda, so a missing button leaves the box
    // open until WhenShown rejects it.
    ASSERT_NE(button, nullptr) << "no button " << int(b);
    button->click();
  };
}

std::function<void(QMessageBox*)> Key(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

// Every button of every set is pressed in its own box, and each must come back as its own answer.
TEST(QtPrompter, EveryButtonOfEveryBoxAnswersAsItself) {
  using A = PromptAnswer;
  using Q = QMessageBox;
  struct Row {
    PromptButtons buttons;
    Q::StandardButtons shown;
    std::vector<std::pair<Q::StandardButton, A>> presses;
  };
  const Row rows[] = {
      {PromptButtons::OK, Q::Ok, {{Q::Ok, A::OK}}},
      {PromptButtons::OKCancel, Q::Ok | Q::Cancel, {{Q::Ok, A::OK}, {Q::Cancel, A::Cancel}}},
      {PromptButtons::YesNo, Q::Yes | Q::No, {{Q::Yes, A::Yes}, {Q::No, A::No}}},
      {PromptButtons::YesNoCancel, Q::Yes | Q::No | Q::Cancel,
       {{Q::Yes, A::Yes}, {Q::No, A::No}, {Q::Cancel, A::Cancel}}},
      {PromptButtons::RetryCancel, Q::Retry | Q::Cancel, {{Q::Retry, A::Retry}, {Q::Cancel, A::Cancel}}},
      {PromptButtons::AbortRetryIgnore, Q::Abort | Q::Retry | Q::Ignore,
       {{Q::Abort, A::Abort}, {Q::Retry, A::Retry}, {Q::Ignore, A::Ignore}}},
  };
  for (const Row& r : rows) {
    for (const auto& [qtButton, answer] : r.presses) {
      Seen seen;
      // FirstButton is used as the default because it is a button that every set shows.
      EXPECT_EQ(Show(seen, Click(qtButton), "Text", "Title", r.buttons, PromptIcon::None,
                     Prompter::FirstButton(r.buttons)),
                answer)
          << int(r.buttons) << " pressing " << int(qtButton);
      EXPECT_EQ(seen.buttons, r.shown) << int(r.buttons);
    }
  }
}

TEST(QtPrompter, IconsMapToTheirQtIcons) {
  struct Row {
    PromptIcon icon;
    QMessageBox::Icon qt;
  };
  const Row rows[] = {{PromptIcon::None, QMessageBox::NoIcon},
                      {PromptIcon::Critical, QMessageBox::Critical},
                      {PromptIcon::Question, QMessageBox::Question},
                      {PromptIcon::Exclamation, QMessageBox::Warning},
                      {PromptIcon::Information, QMessageBox::Information}};
  for (const Row& r : rows) {
    Seen seen;
    Show(seen, Click(QMessageBox::Ok), "Text", "Title", PromptButtons::OK, r.icon, PromptAnswer::OK);
    EXPECT_EQ(seen.icon, r.qt) << int(r.icon);
  }
}

TEST(QtPrompter, EnterPressesTheDefaultButtonAndEscapeTheSafeOne) {
  using A = PromptAnswer;
  using Q = QMessageBox;
  struct Row {
    PromptButtons buttons;
    A wantedDefault;
    Q::StandardButton shownDefault;
    A onEnter, onEscape;
  };
  const Row rows[] = {
      {PromptButtons::OK, A::OK, Q::Ok, A::OK, A::OK},
      {PromptButtons::OKCancel, A::Cancel, Q::Cancel, A::Cancel, A::Cancel},
      {PromptButtons::YesNo, A::No, Q::No, A::No, A::No},
      {PromptButtons::YesNo, A::Cancel, Q::Yes, A::Yes, A::No},  // not a button here: the first one
      {PromptButtons::YesNoCancel, A::Yes, Q::Yes, A::Yes, A::Cancel},
      {PromptButtons::RetryCancel, A::Retry, Q::Retry, A::Retry, A::Cancel},
      {PromptButtons::AbortRetryIgnore, A::Ignore, Q::Ignore, A::Ignore, A::Abort},
  };
  for (const Row& r : rows) {
    Seen seen;
    // Enter answers with the shown default. Escape gives OK for OK, Cancel wherever Cancel is
    // shown, No for YesNo and Abort for AbortRetryIgnore.
    EXPECT_EQ(Show(seen, Key(Qt::Key_Return), "Text", "T", r.buttons, PromptIcon::Question, r.wantedDefault),
              r.onEnter)
        << int(r.buttons);
    // Seen is reused, so the Escape Show below overwrites the fields checked here.
    EXPECT_EQ(seen.defaultButton, r.shownDefault) << int(r.buttons);
    EXPECT_EQ(Show(seen, Key(Qt::Key_Escape), "Text", "T", r.buttons, PromptIcon::Question, r.wantedDefault),
              r.onEscape)
        << int(r.buttons);
    // The static EscapeAnswer must agree with what the live box returned on Escape.
    EXPECT_EQ(QtPrompter::EscapeAnswer(r.buttons), r.onEscape);
  }
}

// The text holds tags, an ampersand, quotes, a newline and non-ASCII. PlainText format and a
// byte-identical round trip show that it is neither rendered nor escaped.
TEST(QtPrompter, TextsArePlainAndAnEmptyTitleIsTheProgramName) {
  const std::string text = "<b>Track 1</b> & <i>\"Intro\"</i>\nsecond line \u00E9";
  Seen seen;
  Show(seen, Click(QMessageBox::Ok), text, "File \u00BD", PromptButtons::OK, PromptIcon::None, PromptAnswer::OK);
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.text.toStdString(), text);
  EXPECT_EQ(seen.title.toStdString(), "File \u00BD");

  // The display name is saved and restored so that later tests see the original.
  const QString saved = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Fretloom");
  Show(seen, Click(QMessageBox::Ok), "x", "", PromptButtons::OK, PromptIcon::None, PromptAnswer::OK);
  EXPECT_EQ(seen.title, "Fretloom");
  QGuiApplication::setApplicationDisplayName(saved);
}

TEST(QtPrompter, InputBoxGivesTheTextOrNothingOnCancel) {
  struct Row {
    bool accept;
    const char* typed;  // nullptr: keep the default text
    std::optional<std::string> result;
  };
  const Row rows[] = {{true, "Chorus \u00E9", "Chorus \u00E9"},
                      {true, nullptr, "<Verse>"},
                      {true, "", ""},
                      {false, "ignored", std::nullopt}};
  for (const Row& r : rows) {
    QString label, title, shownDefault;
    Qt::TextFormat format = Qt::AutoText;
    WhenShown<QInputDialog>([&, r](QInputDialog* d) {
      title = d->windowTitle();
      shownDefault = d->textValue();
      // The prompt text is read from the dialog's QLabel child.
      if (QLabel* l = d->findChild<QLabel*>()) {
        label = l->text();
        format = l->textFormat();
      }
      // With nullptr the prefilled text stays, so accepting returns "<Verse>". Accepting after
      // typing an empty string returns an empty string, not nullopt.
      if (r.typed) d->setTextValue(QString::fromUtf8(r.typed));
      if (r.accept)
        d->accept();
      else
        d->reject();
    });
    QtPrompter prompter;
    EXPECT_EQ(prompter.input("Name of the <b>go-to</b> point:", "Go To", "<Verse>"), r.result);
    EXPECT_EQ(title, "Go To");
    EXPECT_EQ(label, "Name of the <b>go-to</b> point:");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownDefault, "<Verse>");
  }
}

}  // namespace
}  // namespace fl
