#include "ui/app/AppWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <iostream>

#include "enet/SocketPlatform.h"
#include "ui/app/CallersConsole.h"
#include "ui/platform/DesktopOpener.h"
#include "ui/files/RecoveryStore.h"
#include "ui/files/UserDataFolder.h"
#include "ui/files/UserSettings.h"
#include "ui/texts/Language.h"
#include "ui/app/StartArguments.h"
#include "ui/app/TarveloApplication.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/windows/WindowPlacement.h"
#include "ui/windows/uEditor.h"
#include "ui/windows/uInfo.h"
#include "ui/windows/uMain.h"

TAppWindows::TAppWindows(TAppOptions options) : settings_(std::make_unique<TUserSettings>(options.settingsFile)) {
  main_ = new TFMain(document_);
  editor_ = new TFEditor(main_);
  // Where the user worked last time: the file dialogs' folder, the address the last write went to.
  main_->SetLastFolder(settings_->LastFolder());
  QObject::connect(main_, &TFMain::FolderUsed, main_,
                   [this](const QString& folder) { settings_->SetLastFolder(folder); });
  if (options.connect.gatewayAddress.isEmpty()) options.connect.gatewayAddress = settings_->GatewayAddress();
  connect_ = new TFConnect(main_, document_, std::move(options.connect));
  QObject::connect(connect_, &TFConnect::WroteTo, connect_,
                   [this](const QString& address) { settings_->SetGatewayAddress(address); });
  TOpenWithDesktop open = options.openWithDesktop;
  if (!open) open = OpenWithDesktop;
  info_ = new TFInfo(main_, std::move(open));

  QObject::connect(main_, &TFMain::AddRequested, editor_, [this] { editor_->EditNew(); });
  QObject::connect(main_, &TFMain::EditRequested, editor_, [this](const QPersistentModelIndex& entry) {
    editor_->EditEntry(entry, document_.Model().Entry(entry.row()));
  });
  QObject::connect(main_, &TFMain::WriteToCarRequested, connect_, [this] { ShowModeless(connect_); });
  QObject::connect(main_, &TFMain::InfoRequested, info_, [this] { ShowModeless(info_); });
  QObject::connect(editor_, &TFEditor::EntryAdded, main_,
                   [this](const TServiceFields& fields) { main_->elementADD(BuildServiceRecord(fields)); });
  QObject::connect(editor_, &TFEditor::EntryEdited, main_,
                   [this](const QPersistentModelIndex& entry, const TServiceFields& fields) {
                     main_->elementEDT(entry, BuildServiceRecord(fields));
                   });
  main_->SetQuitGuard([this] { return MayQuit(); });
  // The program ends: a write stops before its next request, and ends with its log's last line.
  QObject::connect(main_, &TFMain::Quitting, connect_, [this] { connect_->StopWrite(); });
  QObject::connect(connect_, &TFConnect::GatewayFound, main_,
                   [this](const QString& vin) { main_->SetVehicleVin(vin); });

  // The editor and the ENET window open beside the main window's entries list, not over it and
  // not over each other.
  placer_ = new TWindowPlacer(
      *main_, [this] { return main_->EntriesListFrame(); }, main_);
  placer_->Watch(*editor_);
  placer_->Watch(*connect_);

  const QString recoveryFolder = options.recoveryFolder.isEmpty()
                                     ? QDir(UserDataFolder()).filePath(QStringLiteral("recovery"))
                                     : options.recoveryFolder;
  recovery_ = new TRecoveryStore(document_, recoveryFolder, main_);
  QObject::connect(recovery_, &TRecoveryStore::Reported, main_, &TFMain::SetStatus);
}

TAppWindows::~TAppWindows() { delete main_; }

bool TAppWindows::MayQuit() {
  // A write to the car is not cut off without asking, and the question says what the head unit
  // would hold; when the user says so (and nothing unsaved keeps the program), the write stops
  // before its next request and the program ends as soon as it has returned.
  if (!connect_->Writing()) return true;
  return AskYesNo(
      QCoreApplication::translate("TFMain", "A write to the car is running. If it stops now: %1\n\nStop it and quit?")
          .arg(connect_->HeldIfStoppedNowText()));
}

void TAppWindows::Start(const QString& file) {
  main_->show();
  // From the message loop, so that the window is on the screen before a message box goes over it.
  // Changes left by a program that died come first: the file of the command line then asks
  // before it replaces them.
  QTimer::singleShot(0, main_, [this, file] {
    recovery_->OfferLeftChanges();
    if (!file.isEmpty()) main_->OpenFile(file);
  });
}

int RunTarvelo(int argc, char** argv) {
  StartSocketLibrary();
  int result = 0;
  {
    TTarveloApplication app(argc, argv);
    // The application has taken its own options (-platform, -style, ...) out of the command line.
    const TStartArguments start = ParseStartArguments(app.arguments().mid(1));
    if (!start.error.isEmpty()) {
      UseTheCallersConsole();
      std::cerr << "tarvelo: " << start.error.toLocal8Bit().constData() << "\nTry tarvelo --help.\n";
      result = 2;
    } else {
      InstallTranslations(app, ChooseLanguage(start.language, LanguageFromEnvironment(), QLocale::system()));
      if (start.resetSettings) TUserSettings().Forget();
      TAppWindows windows;
      // The program ends as soon as whatever runs has returned (a write its last log line). exit,
      // not quit: quit would first ask every window to close again, the main window included.
      QObject::connect(&windows.Main(), &TFMain::Quitting, &app, [] { QCoreApplication::exit(0); });
      windows.Start(start.file);
      result = app.exec();
    }
  }
  StopSocketLibrary();
  return result;
}
