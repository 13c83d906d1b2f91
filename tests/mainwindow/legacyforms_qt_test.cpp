// The main window's File > Upload: the upload window on the settings' server details.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include "exchange/qt/kvex_frmupload.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, FileUploadOpensTheUploadWindowOnTheKeptDetailsAndClosingUnloadsIt) {
  frmMain& w = Load();
  w.Options().FtpAddress = "ftp.example.com";
  w.Options().FtpBinaryMode = 0;
  QAction* item = w.Menus().Action("mnuFileUpload");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  int shown = 0;
  // The modal runner is called in place of showing the form; with FtpBinaryMode 0 the form is
  // expected to have Option1 checked.
  w.Forms().SetModalRunner([&](QWidget& form) {
    ++shown;
    auto& upload = dynamic_cast<kvex_frmUpload&>(form);
    EXPECT_EQ(upload.txtServerAddress->text(), "ftp.example.com");
    EXPECT_TRUE(upload.Option1->isChecked());
    upload.txtUsername->setText("jo");
    upload.Command1_Click();  // Save
    upload.reject();          // closed by its frame
    return 0;
  });
  item->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(w.Options().FtpUser, "jo") << "Save keeps the details in the settings";
  // Runs the pending deleteLater deletions, so Find sees whether the closed form was destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.Forms().Find("kvex_frmUpload"), nullptr) << "the next opening starts afresh";
}

}  // namespace
}  // namespace fl
