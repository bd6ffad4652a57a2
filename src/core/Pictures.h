// The program's pictures, read from the files installed beside the program.
#pragma once

#include <QPixmap>
#include <QString>

// The picture file of that name beside the program; a null picture when it cannot be read.
QPixmap programPicture(const QString& fileName);

// The program's 48 x 48 icon ("icon48_nomask.png"): loaded on first use and held; while no
// picture is held, each call tries the load again.
const QPixmap& icon48_nomask();
