// PictureView: an SVG picture that the user zooms (the wheel, or Ctrl + "+"
// and "-"; Ctrl+0 fits it to the view) and pans (dragging, or the scroll
// bars). A click that does not pan, on a claim's node (a node titled "cN",
// as ClaimsDot names them), emits ClaimChosen(N).
//
//   PictureView view(parent);
//   view.SetSvg(svg_bytes);   // false when the bytes are no SVG
#pragma once

#include <QByteArray>
#include <QGraphicsView>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QGraphicsSvgItem;
class QSvgRenderer;

namespace zelkit::app {

class PictureView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  // Shows svg fitted to the view, or nothing when svg is empty; false (and
  // nothing shown) when it cannot be read.
  bool SetSvg(const QByteArray& svg);
  const QByteArray& Svg() const { return svg_; }

  // The picture drawn at scale (1 = its own size), for saving as PNG.
  QImage Render(qreal scale) const;

  void ZoomBy(qreal factor);
  void FitToView();

  // Where claim index's node is shown, in the viewport's coordinates; none
  // when the picture has no such node.
  std::optional<QRect> ClaimRect(std::size_t index) const;

 signals:
  void ClaimChosen(std::size_t index);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Until the user zooms, the picture keeps fitting the view as it is shown
  // and resized (a page laid out while hidden has no size yet).
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Fit();
  // The node's box in the picture item's coordinates.
  QRectF NodeBox(const QString& element) const;

  // The SVG element of each claim's node, by the claim's index; empty where
  // the picture has none.
  std::vector<QString> node_elements_;
  QPoint pressed_at_;

  bool fitting_ = true;
  QByteArray svg_;
  QSvgRenderer* renderer_ = nullptr;
  QGraphicsSvgItem* item_ = nullptr;
};

}  // namespace zelkit::app
