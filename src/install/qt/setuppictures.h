#pragma once
// The installer's pictures, drawn rather than shipped: the logo (also the window icon), one
// segment of the step indicator and the three pieces of the indicator's frame.
#include <QPixmap>

namespace fl::setup {

QPixmap LogoPicture();          // 54 × 51
QPixmap SegmentPicture();       // 6 × 11
QPixmap FrameLeftPicture();     // 17 × 17
QPixmap FrameMiddlePicture();   // 4 × 17, stretched to the frame's width
QPixmap FrameRightPicture();    // 12 × 17

}  // namespace fl::setup
