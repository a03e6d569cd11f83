#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstdlib>

namespace TestSupport {

// Each pixel the mean of the 3 x 3 pixels around it: roughly what the eye takes in of a
// pixel's neighbourhood.
inline QImage blurredPicture(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *rows[3];
        for (int dy = -1; dy <= 1; ++dy)
            rows[dy + 1] = reinterpret_cast<const QRgb *>(image.constScanLine(std::clamp(y + dy, 0, height - 1)));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            for (const QRgb *row : rows) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = row[std::clamp(x + dx, 0, width - 1)];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            }
            line[x] = qRgb(sum[0] / 9, sum[1] / 9, sum[2] / 9);
        }
    }
    return out;
}

// Smoothing, a line of one width standing in for a band thinner than a pixel, or a head of
// less than a pixel left out move less than a pixel's worth of ink: blurred over the pixels
// around it, that stays within an eighth of the colour range, which a person does not see. A
// missing or misplaced line, idea, head or title, or a wrong colour, differs by a third of the
// range or more.
constexpr int VisibleColourStep = 32;

struct PictureDifference
{
    int largest = 0;
    int visible = 0;
};

// How far two pictures of one size part after both are blurred: the largest difference of a
// colour channel, and how many pixels differ by more than the tolerance. Pictures of
// different sizes differ visibly in every pixel.
inline PictureDifference pictureDifference(const QImage &a, const QImage &b, int tolerance)
{
    PictureDifference difference;
    if (a.size() != b.size()) {
        difference.largest = 255;
        difference.visible = std::max(a.width() * a.height(), b.width() * b.height());
        return difference;
    }
    const QImage x = blurredPicture(a);
    const QImage y = blurredPicture(b);
    for (int row = 0; row < x.height(); ++row) {
        const auto *left = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *right = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = left[column];
            const QRgb q = right[column];
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            difference.largest = std::max(difference.largest, most);
            difference.visible += most > tolerance;
        }
    }
    return difference;
}

} // namespace TestSupport
