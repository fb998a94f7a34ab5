/*
 * Draws the program's icons as vector shapes and hands them out as QIcon objects. TarveloIcon
 * builds one icon per id and keeps it in a cache; the icon owns an engine that knows just the id.
 * When Qt wants a picture, pixmap makes an empty one and goes through paint, which fits the
 * 24-unit grid to the target rectangle and calls Paint for the shapes. A new id needs its own case
 * in Paint, or its icon stays blank.
 */
#include "ui/platform/Icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(0x2b, 0x2b, 0x2b);
const QColor kBlue(0x00, 0x78, 0xd7);
const QColor kGreen(0x10, 0x7c, 0x10);
const QColor kRed(0xc4, 0x2b, 0x1c);
const QColor kAmber(0xe8, 0xa3, 0x17);

// A filled round badge with two white strokes on it (a plus, a cross).
void Badge(QPainter& p, const QColor& colour, const QLineF& first, const QLineF& second) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The circle spans 2.5 to 21.5, so its centre is at 12, 12, where both callers' strokes cross.
  p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(first);
  p.drawLine(second);
}

// Draws on a 24 x 24 grid, whatever the pixmap's size.
void Paint(QPainter& p, TIconId id) {
  p.setRenderHint(QPainter::Antialiasing);
  // The outline for each case that sets no pen of its own. Widths are in grid units and grow with
  // the icon: 1.6 becomes 2.4 pixels in a 36-pixel icon.
  QPen pen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  switch (id) {
    case TIconId::Open: {
      p.setBrush(kAmber.lighter(130));
      p.drawPolygon(QPolygonF({{2.5, 6}, {9, 6}, {11, 8}, {21.5, 8}, {21.5, 19.5}, {2.5, 19.5}}));
      p.setBrush(kAmber);
      // The front is drawn last, so that it covers the lower part of the back.
      p.drawPolygon(QPolygonF({{2.5, 19.5}, {5.5, 11}, {23, 11}, {20, 19.5}}));
      break;
    }
    case TIconId::SaveAs: {
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 3, 10, 6.5));
      p.drawRect(QRectF(6, 13, 12, 8));
      p.drawLine(QPointF(8.5, 16), QPointF(15.5, 16));
      break;
    }
    case TIconId::Clear: {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 3, 13, 17));
      for (double y : {7.0, 10.5, 14.0}) p.drawLine(QPointF(7, y), QPointF(14, y));
      QPen red(kRed, 2.4, Qt::SolidLine, Qt::RoundCap);
      p.setPen(red);
      p.drawLine(QPointF(14, 14), QPointF(21, 21));
      p.drawLine(QPointF(21, 14), QPointF(14, 21));
      break;
    }
    case TIconId::ReadFromCar:
    case TIconId::WriteToCar: {
      // A car seen from the side, with an arrow out of it (read) or into it (write).
      p.setBrush(QColor(0xdd, 0xe6, 0xf0));
      QPainterPath body;
      body.moveTo(2.5, 19);
      body.lineTo(2.5, 15);
      body.lineTo(6, 14);
      body.lineTo(9, 10.5);
      body.lineTo(16, 10.5);
      body.lineTo(19.5, 14);
      body.lineTo(21.5, 15);
      body.lineTo(21.5, 19);
      body.closeSubpath();
      p.drawPath(body);
      p.setBrush(kInk);
      p.drawEllipse(QPointF(7, 19.5), 2, 2);
      p.drawEllipse(QPointF(17, 19.5), 2, 2);
      QPen arrow(id == TIconId::WriteToCar ? kGreen : kBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(arrow);
      p.setBrush(Qt::NoBrush);
      const bool down = id == TIconId::WriteToCar;
      const double tip = down ? 9 : 1.5;
      const double tail = down ? 1.5 : 9;
      p.drawLine(QPointF(12, tail), QPointF(12, tip));
      // The wings lie 3.5 behind the tip. Writing: tail 1.5, tip 9, wings at 5.5, so the arrow
      // points down and stops above the roof at 10.5. Reading: tail 9, tip 1.5, wings at 5, so it
      // points up.
      const double wing = down ? tip - 3.5 : tip + 3.5;
      p.drawPolyline(QPolygonF({{8.5, wing}, {12, tip}, {15.5, wing}}));
      break;
    }
    case TIconId::InfoHelp: {
      p.setBrush(kBlue);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
      p.drawRoundedRect(QRectF(10.6, 10.5, 2.8, 8), 1, 1);
      break;
    }
    case TIconId::Add:
      Badge(p, kGreen, QLineF(12, 7, 12, 17), QLineF(7, 12, 17, 12));
      break;
    case TIconId::Edit: {
      p.setBrush(kAmber);
      p.drawPolygon(QPolygonF({{4, 20}, {5, 15.5}, {16, 4.5}, {19.5, 8}, {8.5, 19}}));
      p.drawLine(QPointF(14, 6.5), QPointF(17.5, 10));
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF({{4, 20}, {4.6, 17.4}, {6.6, 19.4}}));
      break;
    }
    case TIconId::Delete:
      Badge(p, kRed, QLineF(8, 8, 16, 16), QLineF(16, 8, 8, 16));
      break;
    case TIconId::Application: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x1c, 0x3f, 0x6e));
      p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
      p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(5, 5, 14, 14));
      p.drawPolyline(QPolygonF({{8.5, 12.5}, {11, 15}, {15.5, 9}}));
      break;
    }
  }
}

// An icon drawn afresh for every size it is shown at: sharp at any scale of the screen (150 %
// needs 36 pixels for a 24-pixel icon, which no fixed set of pixmaps has).
class TDrawnIconEngine : public QIconEngine {
 public:
  explicit TDrawnIconEngine(TIconId id) : id_(id) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The caller's painter gets its state back, since the transform, opacity, pen and brush are
    // changed here or in Paint.
    painter->save();
    // Moved before scaling: the other way round, an offset of 10 would become 20 in a 48-pixel
    // rectangle.
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / double(kIconSize), rect.height() / double(kIconSize));
    // Opacity applies to each shape as it is drawn, so overlapping shapes show through one another
    // in a disabled icon.
    if (mode == QIcon::Disabled) painter->setOpacity(kDisabledOpacity);
    Paint(*painter, id_);
    painter->restore();
  }

  // size is in device pixels: QIcon asks for the size times the screen's scale.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before the shapes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  // For those who pick a size from a list (the window system's icon of a window).
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    // The list is no limit: pixmap draws other sizes just as well.
    return {QSize(16, 16), QSize(kIconSize, kIconSize),
            QSize(32, 32), QSize(2 * kIconSize, 2 * kIconSize),
            QSize(64, 64), QSize(256, 256)};
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new TDrawnIconEngine(id_); }
  QString key() const override { return QStringLiteral("TDrawnIconEngine"); }

 private:
  static constexpr double kDisabledOpacity = 0.4;
  TIconId id_;
};

}  // namespace

QIcon TarveloIcon(TIconId id) {
  static QHash<int, QIcon> cache;
  auto it = cache.find(static_cast<int>(id));
  if (it != cache.end()) return *it;
  // The icon takes ownership of the engine, and copies of an icon share it.
  return *cache.insert(static_cast<int>(id), QIcon(new TDrawnIconEngine(id)));
}
