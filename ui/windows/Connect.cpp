#include "ui/windows/Connect.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>

#include "history/HistoryFile.h"
#include "ui/app/Command.h"
#include "ui/windows/DetectSearch.h"
#include "ui/models/HistoryDocument.h"
#include "ui/files/HistoryFiles.h"
#include "ui/texts/MessageText.h"
#include "ui/texts/WriteOutcomeText.h"
#include "ui/files/UserDataFolder.h"
#include "ui/platform/Announcer.h"
#include "ui/platform/VisualStyle.h"
#include "ui/windows/WindowPlacement.h"
#include "ui/windows/WriteDriver.h"

namespace {

constexpr int kClientWidth = 337;
constexpr int kClientHeight = 400;
constexpr int kTopBandHeight = 41;
constexpr int kBottomBandHeight = 36;
constexpr int kProgressHeight = 14;
constexpr int kAddressFontPixels = 13;  // Tahoma 10 pt

}  // namespace

TFConnect::TFConnect(QWidget* owner, const THistoryDocument& document, TConnectOptions options)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), document_(document), options_(std::move(options)) {
  setObjectName(QStringLiteral("TFConnect"));
  setWindowTitle(tr("ENET Connection"));
  setFixedSize(kClientWidth, kClientHeight);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(0, 0, kClientWidth, kTopBandHeight);
  edtGWIP = new QLineEdit(GroupBox1);
  edtGWIP->setObjectName(QStringLiteral("edtGWIP"));
  edtGWIP->setPlaceholderText(tr("CAR/ZGW/FEM/BDC IP"));
  edtGWIP->setFont(WindowFont(kAddressFontPixels, true));
  edtGWIP->setGeometry(8, 8, 201, 25);
  // The address has no label of its own, only its cue text, which a screen reader does not take
  // for a name.
  edtGWIP->setAccessibleName(tr("Gateway address"));
  edtGWIP->setAccessibleDescription(
      tr("The IP address of the car's gateway (ZGW, FEM or BDC); Enter starts the write"));
  btnDetect = new QPushButton(tr("DETECT"), GroupBox1);
  btnDetect->setObjectName(QStringLiteral("btnDetect"));
  btnDetect->setGeometry(kClientWidth - 8 - 66, 8, 66, 25);
  btnDetect->setAccessibleDescription(tr("Finds the car's gateway on the local networks"));

  mmoENET = new QPlainTextEdit(this);
  mmoENET->setObjectName(QStringLiteral("mmoENET"));
  mmoENET->setReadOnly(true);
  // Long lines (an ERR line with the car's answer) wrap at word boundaries, so every line shows
  // whole and every block starts at the left.
  mmoENET->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmoENET->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  mmoENET->setGeometry(0, kTopBandHeight, kClientWidth, kClientHeight - kTopBandHeight - kBottomBandHeight);
  mmoENET->setAccessibleName(tr("ENET log"));
  // The caret moves with the arrow keys, so a screen reader reads the log line by line.
  mmoENET->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  prgWrite = new QProgressBar(this);
  prgWrite->setObjectName(QStringLiteral("prgWrite"));
  prgWrite->setTextVisible(true);
  prgWrite->setGeometry(0, kClientHeight - kBottomBandHeight - kProgressHeight, kClientWidth, kProgressHeight);
  prgWrite->hide();
  prgWrite->setAccessibleName(tr("Entries written"));

  grp1 = new QGroupBox(this);
  grp1->setObjectName(QStringLiteral("grp1"));
  grp1->setGeometry(0, kClientHeight - kBottomBandHeight, kClientWidth, kBottomBandHeight);
  btnStart = new QPushButton(tr("Start"), grp1);
  btnStart->setObjectName(QStringLiteral("btnStart"));
  btnStart->setGeometry(8, 6, 75, 25);
  btnStart->setAccessibleDescription(tr("Writes the whole history into the car's head unit; while it runs, stops it"));
  chkErase = new QCheckBox(tr("Erase old service data"), grp1);
  chkErase->setObjectName(QStringLiteral("chkErase"));
  chkErase->setChecked(true);
  chkErase->setGeometry(92, 8, 160, 21);
  btnClose = new QPushButton(tr("Close"), grp1);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(kClientWidth - 8 - 75, 6, 75, 25);
  // Enter presses the button that has the keyboard, as in a dialog (a window is no dialog to Qt).
  for (QPushButton* button : {btnDetect, btnStart, btnClose}) button->setAutoDefault(true);

  // Tab follows the window as it reads, from top to bottom and left to right: the address,
  // "DETECT", the log, "Start", the erase choice, "Close".
  setTabOrder(edtGWIP, btnDetect);
  setTabOrder(btnDetect, mmoENET);
  setTabOrder(mmoENET, btnStart);
  setTabOrder(btnStart, chkErase);
  setTabOrder(chkErase, btnClose);
  announcer_ = new TAnnouncer(this);

  ConnectCommand(btnStart, &QPushButton::clicked, this, &TFConnect::btnStartClick);
  ConnectCommand(btnClose, &QPushButton::clicked, this, &TFConnect::btnCloseClick);
  ConnectCommand(btnDetect, &QPushButton::clicked, this, &TFConnect::btnDetectClick);
  // Enter in the address is "Start" (never "Stop": a write that runs goes on).
  connect(edtGWIP, &QLineEdit::returnPressed, this, [this] {
    if (!writing_) btnStart->click();
  });
  // The log's context menu: besides copying, the log as text and the last write's frames as a trace.
  SaveLog1 = new QAction(tr("Save log..."), this);
  SaveLog1->setObjectName(QStringLiteral("SaveLog1"));
  SaveTrace1 = new QAction(tr("Save trace..."), this);
  SaveTrace1->setObjectName(QStringLiteral("SaveTrace1"));
  SaveTrace1->setEnabled(false);
  ConnectCommand(SaveLog1, &QAction::triggered, this, &TFConnect::SaveLogClick);
  ConnectCommand(SaveTrace1, &QAction::triggered, this, &TFConnect::SaveTraceClick);
  mmoENET->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mmoENET, &QWidget::customContextMenuRequested, this, &TFConnect::ShowLogMenu);

  // "DETECT": a found gateway fills the address; nothing found for a while, the log says what to check.
  detect_ = new TDetectSearch(options_.interfaces, options_.detectRepeat, options_.detectHintAfter, this);
  connect(detect_, &TDetectSearch::Found, this, &TFConnect::udp1DataIn);
  connect(detect_, &TDetectSearch::NothingAnsweredYet, this, [this] {
    AppendLog(MessageText(NoGatewayYetLine()));
    AppendLog(QString());
    announcer_->Announce(MessageText(NoGatewayYetLine()));
  });

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("CloseShortcut"));
  ConnectCommand(escape, &QShortcut::activated, this, &TFConnect::btnCloseClick);
  FormCreate();
}

TFConnect::~TFConnect() = default;

void TFConnect::FormCreate() {
  session_ = std::make_unique<TEnetSession>(options_.timings);
  session_->EnetInit();
  writer_ = std::make_unique<TWriteDriver>(*session_, document_);
  // Window events run in every wait of a write, so the program stays usable and "Stop" can be
  // pressed while the car takes its time.
  session_->Wait().SetMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

void TFConnect::AppendLog(const QString& line) {
  mmoENET->appendPlainText(line);
  mmoENET->verticalScrollBar()->setValue(mmoENET->verticalScrollBar()->maximum());
}

void TFConnect::SetWriting(bool writing) {
  writing_ = writing;
  btnStart->setText(writing ? tr("Stop") : tr("Start"));
  btnDetect->setEnabled(!writing);
}

void TFConnect::ShowProgress(TProgressState state, int written, int total) {
  // The bar stays below the log from "Start" until the next "Start" or "DETECT": first how far the
  // write is, then full, in the colour of its outcome.
  const bool shown = state != TProgressState::Hidden;
  mmoENET->setFixedHeight(kClientHeight - kTopBandHeight - kBottomBandHeight - (shown ? kProgressHeight : 0));
  prgWrite->setVisible(shown);
  prgWrite->setRange(0, std::max(total, 1));
  switch (state) {
    case TProgressState::Hidden:
    case TProgressState::Running:
      prgWrite->setValue(written);
      prgWrite->setFormat(tr("%1 of %2").arg(written).arg(total));
      prgWrite->setProperty("outcome", QString());
      prgWrite->setAccessibleDescription(QString());
      break;
    case TProgressState::Complete:
    case TProgressState::Failed:
      prgWrite->setValue(prgWrite->maximum());
      prgWrite->setFormat(state == TProgressState::Complete ? tr("Complete: %1 of %2 written").arg(written).arg(total)
                                                            : tr("Error: see the log"));
      prgWrite->setProperty("outcome",
                            state == TProgressState::Complete ? QStringLiteral("complete") : QStringLiteral("error"));
      break;
  }
  // The style sheet colours the bar by its outcome.
  prgWrite->style()->unpolish(prgWrite);
  prgWrite->style()->polish(prgWrite);
}

void TFConnect::btnStartClick() {
  if (writing_) {
    StopWrite();
    return;
  }
  RunWrite();
}

void TFConnect::StopWrite() {
  if (writing_) session_->Wait().RequestStop();
}

QString TFConnect::HeldIfStoppedNowText() const { return MessageText(HeldIfStoppedNow(writer_->State())); }

QString TFConnect::WriteLogFolder() const {
  if (!options_.writeLogFolder.isEmpty()) return options_.writeLogFolder;
  return QDir(UserDataFolder()).filePath(QStringLiteral("write-logs"));
}

void TFConnect::RunWrite() {
  // The write works on a copy of the list taken now, and "DETECT" stays disabled until it ends:
  // window events run inside its waits, and neither a search nor a change of the list in the
  // main window may reach into this write. "Start" turns into "Stop" meanwhile.
  TWriteRequest request;
  request.host = edtGWIP->text();
  request.port = options_.gatewayPort;
  request.erase = chkErase->isChecked();
  request.vin = edtGWIP->text() == foundAddress_ ? foundVin_ : QString();
  request.writeLogFolder = WriteLogFolder();
  TWriteView view;
  view.started = [this] {
    SaveTrace1->setEnabled(true);
    SetWriting(true);
  };
  QStringList block;  // this write's lines, for the outcome's words
  view.log = [this, &block](const QString& line) {
    AppendLog(line);
    block << line;
  };
  view.progress = [this](int written, int total) { ShowProgress(TProgressState::Running, written, total); };
  view.waiting = [this](const QString& text) { prgWrite->setFormat(text); };

  TWriteDriver::TOutcome outcome = TWriteDriver::TOutcome::NotStarted;
  try {
    outcome = writer_->Run(request, view);
  } catch (...) {
    SetWriting(false);
    throw;
  }
  SetWriting(false);
  if (outcome == TWriteDriver::TOutcome::NotStarted) return;
  const bool complete = outcome == TWriteDriver::TOutcome::Complete;
  ShowProgress(complete ? TProgressState::Complete : TProgressState::Failed, writer_->Written(), writer_->Total());
  // The outcome in words, where the bar shows only its colour and a short text; and said at once.
  const QString outcomeText = WriteOutcomeText(complete, writer_->Written(), writer_->Total(), block);
  prgWrite->setAccessibleDescription(outcomeText);
  announcer_->Announce(outcomeText);
}

void TFConnect::btnCloseClick() { hide(); }

void TFConnect::btnDetectClick() {
  session_->EnetInit();
  edtGWIP->clear();
  mmoENET->clear();
  ShowProgress(TProgressState::Hidden, 0, 0);
  AppendLog(tr("Auto detecting..."));
  AppendLog(QString());
  detect_->Start();
}

void TFConnect::udp1DataIn(const TGatewayAnswer& gateway) {
  edtGWIP->setText(QString::fromStdString(gateway.address));
  foundAddress_ = edtGWIP->text();
  const bool vinReported = gateway.vin != kVinNotReported;
  foundVin_ = vinReported ? QString::fromStdString(gateway.vin) : QString();
  QStringList found;
  for (const TMessageLine& line : FoundLines(gateway)) found << MessageText(line);
  for (const QString& line : found) AppendLog(line);
  announcer_->Announce(found.join(QLatin1Char(' ')).trimmed());
  emit GatewayFound(foundVin_, foundAddress_);
}

void TFConnect::ShowLogMenu(const QPoint& at) {
  QMenu* menu = mmoENET->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(SaveLog1);
  menu->addAction(SaveTrace1);
  menu->popup(mmoENET->viewport()->mapToGlobal(at));
}

void TFConnect::SaveLogClick() {
  const QString path =
      AskSavePath(this, QStringLiteral("SaveLog"), tr("Save the ENET log"), tr("Text (*.txt)"), QStringLiteral("txt"));
  if (path.isEmpty()) return;
  const QByteArray text = mmoENET->toPlainText().toUtf8() + '\n';
  WriteFileAtomically(
      QFile::encodeName(path).toStdString(),
      std::span(reinterpret_cast<const uint8_t*>(text.constData()), static_cast<std::size_t>(text.size())));
}

void TFConnect::SaveTraceClick() {
  const QString path = AskSavePath(this, QStringLiteral("SaveTrace"), tr("Save the trace of the last write"),
                                   tr("pcap trace for Wireshark (*.pcap)"), QStringLiteral("pcap"));
  if (path.isEmpty()) return;
  WriteFileAtomically(QFile::encodeName(path).toStdString(), writer_->LastTrace());
}
