// One instance per form name, loaded hidden, shown modal or modeless, unloaded through the form's
// own close handler; and the file-dialog filters of the window's prompter.
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "mainwindow/formregistry.h"
#include "mainwindow/windowprompter.h"

namespace fl {
namespace {

// A test form that counts how often it is constructed in made and ignores close events while
// refuse is set, so the registry's unload and close-all can be made to fail.
class Form : public QWidget {
 public:
  bool refuse = false;
  static inline int made = 0;
  Form() { ++made; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuse) event->ignore();
    else event->accept();
  }
};

TEST(FormRegistry, OneInstancePerNameOwnedByTheMainWindow) {
  QWidget owner;
  FormRegistry forms(owner);
  // made is static and outlives a test, so it is reset before counting.
  Form::made = 0;
  forms.Register("frmTool", [](QWidget&) { return std::make_unique<Form>(); });
  // An unregistered name yields no form and a modal result of 0, and a registered form is not
  // built before Load.
  EXPECT_EQ(forms.Load("frmNobody"), nullptr);
  EXPECT_EQ(forms.ShowModal("frmNobody"), 0);
  EXPECT_EQ(forms.Find("frmTool"), nullptr);

  // Load builds the form hidden, as a separate window parented to the owner.
  QWidget* loaded = forms.Load("frmTool");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->isVisible()) << "loaded hidden";
  EXPECT_EQ(loaded->parentWidget(), &owner);
  EXPECT_TRUE(loaded->isWindow());
  EXPECT_EQ(forms.ShowModeless("frmTool"), loaded);
  EXPECT_TRUE(loaded->isVisible());
  loaded->close();  // the user closes it: it stays loaded, and showing it again shows the same one
  EXPECT_EQ(forms.ShowModeless("frmTool"), loaded);
  EXPECT_EQ(Form::made, 1);

  // While the form refuses, CloseAll and Unload both report false, and the form stays loaded.
  static_cast<Form*>(loaded)->refuse = true;
  EXPECT_FALSE(forms.CloseAll());
  EXPECT_FALSE(forms.Unload("frmTool"));
  EXPECT_EQ(forms.Find("frmTool"), loaded);
  static_cast<Form*>(loaded)->refuse = false;
  EXPECT_TRUE(forms.Unload("frmTool"));
  EXPECT_EQ(forms.Find("frmTool"), nullptr);
  EXPECT_TRUE(forms.LoadedNames().empty());

  std::vector<QWidget*> shownModal;
  // The modal runner replaces the real modal loop, and ShowModal returns whatever the runner
  // returns, here 7. A fresh instance is built because Unload destroyed the first.
  forms.SetModalRunner([&](QWidget& form) {
    shownModal.push_back(&form);
    return 7;
  });
  EXPECT_EQ(forms.ShowModal("frmTool"), 7);
  ASSERT_EQ(shownModal.size(), 1u);
  EXPECT_EQ(Form::made, 2) << "unloading destroyed the first instance";
}

TEST(FormRegistry, AModalWindowThatIsNoDialogRunsUntilItIsHidden) {
  QWidget owner;
  FormRegistry forms(owner);
  forms.Register("frmPlain", [](QWidget&) { return std::make_unique<QWidget>(); });
  QWidget* form = forms.Load("frmPlain");
  // The timer has the form as its context, so the close lambda runs after 20 ms only while the
  // form exists; ShowModal returns once the close hides the form.
  QTimer::singleShot(20, form, [form] { form->close(); });
  forms.ShowModal("frmPlain");
  EXPECT_FALSE(form->isVisible());
  // After the modal run, the plain widget's modality is back to non-modal.
  EXPECT_EQ(form->windowModality(), Qt::NonModal);
}

TEST(WindowPrompter, FiltersBecomeNameFilters) {
  // Each description|pattern pair becomes "description (pattern)". A trailing bar adds nothing,
  // semicolons between patterns become spaces, and a description without a pattern yields no
  // entry.
  EXPECT_EQ(WindowPrompter::NameFilters("Fretloom Music|*.flm|Old Fretloom Music|*.fl4|"),
            (QStringList{"Fretloom Music (*.flm)", "Old Fretloom Music (*.fl4)"}));
  EXPECT_EQ(WindowPrompter::NameFilters("Text File|*.txt|ASCII Tab File|*.tab"),
            (QStringList{"Text File (*.txt)", "ASCII Tab File (*.tab)"}));
  EXPECT_EQ(WindowPrompter::NameFilters("Pictures|*.png;*.bmp"), QStringList{"Pictures (*.png *.bmp)"});
  EXPECT_TRUE(WindowPrompter::NameFilters("").isEmpty());
  EXPECT_TRUE(WindowPrompter::NameFilters("no pattern|").isEmpty());
}

}  // namespace
}  // namespace fl
