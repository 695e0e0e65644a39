#pragma once

#include <QString>
#include <QStringList>

#include "kit/print/PrintService.h"

// Answers the print dialog as a user who prints to a PDF file, at once; notes each job's
// name. Installed for its own lifetime.
class PrintToFile {
public:
    explicit PrintToFile(const QString& path);
    ~PrintToFile();
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;

    const QStringList& jobs() const { return jobs_; }
    // The pages the last job wrote; 0 when none.
    int pageCount() const;

private:
    QString path_;
    QStringList jobs_;
};
