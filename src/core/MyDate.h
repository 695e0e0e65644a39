#pragma once

#include <QString>
#include <QtGlobal>

#include "core/CalendarDate.h"

struct ConvertToShamsiOptions {
    // Time first: "08:03:00 - 1402/05/09".
    bool reverse = false;
};

// Makes, reads and converts every date and time text of the program:
//   date-time text  1402/05/09 - 08:03:07   date text  1402/05/09
//   long date 14020509, long date-time 14020509080307, time stamps in ms.
// Texts are in the calendar selected on the device (preference `selected_lang`:
// 0 Jalali, 1 Gregorian) at the time of the call; nothing is ever converted when
// the choice changes. Nothing here throws or shows a message: bad input gives a
// fixed fallback (an empty text, " - ", 0, or Jalali 0/01/01).
class MyDate {
public:
    // Now, as a date-time text / date text / long date, in the selected calendar.
    static QString currentDateTime();
    static QString currentDate();
    static qint64 currentDateLong();
    // The Jalali year, whatever the selected calendar.
    static QString currentYear();
    // Today as a Gregorian date text, whatever the selected calendar.
    static QString currentDateGerogios();
    // yyyyMMdd_HHmmss, for file names.
    static QString currentDateTimeForExport();
    // Today with month and weekday names and the time, marked up in bold.
    static QString currentDateForShow();

    // A time stamp (ms, decimal text) as a date-time text; "" for "null" or "".
    static QString convertTimeMilliToDateTime(const QString& milli);
    // One date or time field in two digits.
    static QString checkZero(const QString& field);
    static QString checkZero(int field);
    // Server text "2023-07-31 08:03[:07]" to Jalali "1402/05/09 08:03:07".
    static QString convertToShamsi(const QString& serverDate, ConvertToShamsiOptions options = {});
    // "1402/05/09 - 08:03:07" to "08:03:07 - 1402/05/09".
    static QString reverseDateTime(const QString& dateTime);

    // yyyyMMdd of a date or date-time text.
    static qint64 convertOnlyDateToLongDate(const QString& date);
    // All digits of the text as one number (yyyyMMddHHmmss for a date-time text).
    static qint64 convertDateToLongDate(const QString& date);
    static qint64 convertDateTimeToMilli(const QString& dateTime);
    // Local midnight of a date text.
    static qint64 convertDateToMilli(const QString& date);
    // The Jalali date of a date or date-time text, read as Jalali whatever the
    // selected calendar; Jalali 0/01/01 when it cannot be read.
    static CalendarDate convertStringToShamsi(const QString& date);

    static QString dateAddDay(const QString& date, qint64 days);
    // Days from the second date to the first.
    static qint64 dayesBetwean2Date(const QString& first, const QString& second);
    static qint64 dayesBetwean2DateGeorguic(const QString& first, const QString& second);
    static qint64 dayUntilToday(const QString& date, bool isGregorian);
    // Days from today to the date (positive in the future).
    static qint64 howDayRemining(const QString& date);
};
