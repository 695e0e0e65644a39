#!/usr/bin/python3
# Writes the products sheet of the import tests with two writers of spreadsheets found on
# Debian (python3-openpyxl, libreoffice-calc-nogui): openpyxl.xlsx, then libreoffice.xlsx,
# the same workbook saved again by LibreOffice. Run in this folder; the files are kept in
# the repository, since the test machines have neither writer.
import os
import subprocess
import tempfile

import openpyxl

ROWS = [
    ["مداد مشکی", "P-100", "6260000000017", "عدد", None, 0, 12000, 0, 15000, 14500, 0, 0, 40, 0,
     None, None, None, 9, 5, 0],
    ["دفتر ۱۰۰ برگ", "P-200", "6260000000024", "بسته", "عدد", 10, 250000, 26000, 300000, 295000, 32000, 31000,
     3, 7, "1405/06/30", "جلد سخت", "دفتر", 0, 1, 30],
    ["چسب مایع", "P-300", "6260000000031", "عدد", None, 0, 8750.5, 0, 11000, None, 0, 0, 2.5, 0,
     None, None, None, 0, 0, 0],
]

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Sheet1"
for row in ROWS:
    sheet.append(row)
book.save("openpyxl.xlsx")

with tempfile.TemporaryDirectory() as out:
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + out + "/profile",
                    "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", out, "openpyxl.xlsx"], check=True)
    os.replace(os.path.join(out, "openpyxl.xlsx"), "libreoffice.xlsx")
