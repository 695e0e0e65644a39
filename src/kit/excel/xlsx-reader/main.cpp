#include <QFile>

#include <unistd.h>

#include "kit/excel/XlsxReader.h"

// The spreadsheet reader's child program, which XlsxReader starts: reads one sheet and
// writes the reply on its standard output. Arguments: the file, the sheet, the columns.
int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly))
        return 2;
    const bool written = XlsxReader::serve(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                           QByteArray(argv[3]).toInt(), out);
    return written && out.flush() ? 0 : 1;
}
