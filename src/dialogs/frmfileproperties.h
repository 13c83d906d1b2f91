#pragma once
// The file properties window: on its first page the open song's header (texts, tempo, row spacing,
// fonts, line colour, drawing flags, shuffle and edit password), on its second the defaults every
// new song takes. Apply writes the first page into the song (editing/fileproperties.h); OK applies,
// asking for the password once more when the box is ticked, and closes. Apply (and so OK) also
// writes the second page to the settings (editing/songdefaults.h) when it changed; Cancel writes
// nothing. Every closing redraws; a change of the song made while the window was open is one undo
// step.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <array>
#include <optional>

#include "common/widgets/valbox.h"
#include "dialogs/songdialogshost.h"
#include "document/undo.h"
#include "editing/fileproperties.h"
#include "editing/songdefaults.h"
#include "language/generated/messages.h"

namespace fl {

class frmFileProperties : public QDialog, public frmFilePropertiesMessages {
  Q_OBJECT
 public:
  frmFileProperties(QWidget* owner, SongDialogsHost& host);

  void Form_Load();
  void Command5_Click();  // Apply
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel
  void TabStrip1_Click();
  void cmdFont_Click(int Index);
  void cmdLine_Click();
  void cmdDFont_Click(int Index);
  void cmdDline_Click();
  void lblDFont_Click(int Index);
  void lblDLine_Click();
  void chkPassword_Click();
  void txtPassword_Change();

  // What the pages hold now.
  FileHeaderEntries Entries() const;
  SongDefaults Defaults() const;
  bool CloseAfterApply = false;
  bool UnloadOnClose = false;

  QTabBar* TabStrip1 = nullptr;
  std::array<QWidget*, 2> picPages{};
  QPushButton* Command5 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  std::array<QLabel*, 20> lblMisc{};
  std::array<QLabel*, 3> Label4{};  // 1 and 2
  std::array<QLabel*, 2> Label2{};
  // The song's page.
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLineEdit* txtTitle = nullptr;
  QLineEdit* txtSubTitle = nullptr;
  QLineEdit* txtArtist = nullptr;
  QLineEdit* txtAlbum = nullptr;
  QLineEdit* txtAuthor = nullptr;
  QLineEdit* txtCopyright = nullptr;
  QLineEdit* txtTab = nullptr;
  QLineEdit* txtInstructions = nullptr;
  QLineEdit* txtNotice = nullptr;
  QLineEdit* txtNotes = nullptr;
  QLineEdit* valBox1 = nullptr;  // the tempo, a plain text box
  QLabel* lblTempo = nullptr;
  QCheckBox* chkPassword = nullptr;
  QLineEdit* txtPassword = nullptr;
  QCheckBox* chkAlwaysCharts = nullptr;
  QCheckBox* chkHeader = nullptr;
  QCheckBox* chkShuffle = nullptr;
  valBox* vbRowSpacing = nullptr;
  std::array<QLabel*, 2> lblFont{};
  std::array<QPushButton*, 2> cmdFont{};
  QLabel* lblLine = nullptr;
  QPushButton* cmdLine = nullptr;
  // The defaults page.
  QGroupBox* Frame4 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QGroupBox* Frame6 = nullptr;
  QLineEdit* dArtist = nullptr;
  QLineEdit* dAlbum = nullptr;
  QLineEdit* dAuthor = nullptr;
  QLineEdit* dCopyright = nullptr;
  QLineEdit* dTab = nullptr;
  QLineEdit* dInstructions = nullptr;
  QLineEdit* dNotice = nullptr;
  QLineEdit* dNotes = nullptr;
  QLineEdit* dTempo = nullptr;
  QCheckBox* dHeader = nullptr;
  QCheckBox* dAlwaysCharts = nullptr;
  QCheckBox* dShuffle = nullptr;
  valBox* dVSpacing = nullptr;
  std::array<QLabel*, 2> lblDFont{};
  std::array<QPushButton*, 2> cmdDFont{};
  QLabel* lblDLine = nullptr;
  QPushButton* cmdDline = nullptr;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSongPage();
  void BuildDefaultsPage();
  void ConnectHandlers();
  void EnableApply();
  void ShowTempoName();
  void UpdatePasswordBox();
  void ShowPasswordBox();
  void ShowSampleFont(QLabel& label, const FontChoice& font, bool darkBack = false);
  void ShowSampleColour(QLabel& label, std::int32_t colour, bool darkBack = false);
  void ShowDefaults(const SongDefaults& defaults);
  std::array<QLineEdit*, 10> SongTexts() const;
  std::array<QLineEdit*, 8> DefaultTexts() const;

  SongDialogsHost& host_;
  FontChoice headerFont_, bodyFont_;
  std::int32_t lineColour_ = 0;
  FontChoice defaultHeaderFont_, defaultBodyFont_;
  std::int32_t defaultLineColour_ = 0;
  PasswordBox password_;
  std::int32_t lastDialogColour_ = 0;  // the colour chooser opened from a sample label starts here
  // The window's one change of the song, from its loading to its closing: no menu command keeps a
  // step of what Apply and OK write.
  std::optional<SongChange> session_;
  bool closed_ = false;
  // The defaults page as it was shown, or as Apply last wrote it: only a page that differs from it
  // is written, so that a window closed without a change of the page leaves the settings alone.
  SongDefaults savedDefaults_;
};

}  // namespace fl
