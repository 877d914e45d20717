// Spreadsheet files written from a grid's rows, read back.
#include "framework/routines/spreadsheet.h"

#include "tests/support/temp_db.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

using routines::Planilha;

// Writes sheets with gravaXlsx and gravaXls and reads them back. This sample mixes numbers, text,
// dates and nulls, and its 300-character string exceeds what one length byte can count. XLSX
// members are taken out with unzip and searched as text. For XLS, readXls rebuilds the Workbook
// stream from its sectors and then decodes the records into a map of cells.
Planilha amostra() {
    Planilha p;
    p.titulos = {"Código", "Nome", "Valor", "Emissão"};
    p.linhas.push_back({1, "Açougue São João", 1234.5, QDate(2024, 5, 10)});
    p.linhas.push_back({2, QVariant(), -0.25, QDateTime(QDate(2024, 1, 2), QTime(13, 30))});
    p.linhas.push_back({3, QString(300, 'x'), QVariant(), QVariant()});
    return p;
}

QByteArray unzip(const QString& arquivo, const QString& membro) {
    QProcess p;
    p.start("unzip", {"-p", arquivo, membro});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

TEST(RoutinesSpreadsheet, XlsxOpensWithTheRows) {
    karvo_test::TempFolder dir;
    const QString f = dir.file("grid.xlsx");
    routines::gravaXlsx(f, amostra());

    QProcess test;
    // The -t option checks the whole archive, so a damaged container stops the test before its
    // members are read.
    test.start("unzip", {"-tq", f});
    test.waitForFinished();
    ASSERT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();

    const QString sheet = QString::fromUtf8(unzip(f, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(unzip(f, "xl/sharedStrings.xml"));
    for (const char* s : {"Código", "Emissão", "Açougue São João"}) EXPECT_TRUE(strings.contains(s)) << s;
    EXPECT_TRUE(strings.contains(QString(300, 'x')));
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:D4\"/>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"A2\"><v>1</v></c>"));
    EXPECT_TRUE(sheet.contains("<c r=\"C2\"><v>1234.5</v></c>"));
    EXPECT_TRUE(sheet.contains("<v>45422</v>"));  // 10/05/2024
    // The time is a fraction of a day: 13:30 is 13.5 / 24 = 0.5625.
    EXPECT_TRUE(sheet.contains("<v>45293.5625</v>"));  // 02/01/2024 13:30
    // Row 3 is the second record, whose name is null; no cell is written for it at all.
    EXPECT_FALSE(sheet.contains("r=\"B3\""));  // Null stays blank
}

// A small reader of the compound file and its BIFF records.
struct Xls {
    // Keys are row and column from zero, with the titles in row 0. A blank cell has no entry.
    std::map<std::pair<int, int>, QVariant> cells;
    QString sheetName;
};

quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Works in three steps: collect the allocation table, follow its chains to the Workbook stream,
// then walk the records, first the workbook part and then the sheet.
Xls readXls(const QByteArray& f) {
    Xls out;
    EXPECT_EQ(f.left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(f.size() % 512, 0);
    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 2 at 1536.
    auto sector = [&](quint32 i) { return f.mid(512 + qsizetype(i) * 512, 512); };
    std::vector<quint32> fatSectors;
    const quint32 nFat = u32(f, 0x2C);
    // The header has room for 109 sector numbers: 0x4C + 109 * 4 = 512.
    for (quint32 i = 0; i < 109 && i < nFat; ++i) fatSectors.push_back(u32(f, 0x4C + i * 4));
    // Further numbers sit in extra sectors, 127 in each, with the last four bytes at 508 naming
    // the next such sector. 0xFFFFFFFE ends the chain.
    for (quint32 d = u32(f, 0x44); d != 0xFFFFFFFE && fatSectors.size() < nFat;) {
        const QByteArray s = sector(d);
        for (int k = 0; k < 127 && fatSectors.size() < nFat; ++k) fatSectors.push_back(u32(s, k * 4));
        d = u32(s, 508);
    }
    QByteArray fat;
    for (quint32 s : fatSectors) fat += sector(s);
    auto chain = [&](quint32 start) {
        QByteArray data;
        // Entry s of the table holds the number of the sector that follows s.
        for (quint32 s = start; s != 0xFFFFFFFE; s = u32(fat, qsizetype(s) * 4)) {
            // A chain longer than the file must be revisiting sectors, so the walk stops instead
            // of running forever.
            if (data.size() > f.size()) {
                ADD_FAILURE() << "chain loops";
                break;
            }
            data += sector(s);
        }
        return data;
    };
    const QByteArray dir = chain(u32(f, 0x30));
    QByteArray stream;
    for (int e = 0; e * 128 < dir.size(); ++e) {
        const QByteArray entry = dir.mid(e * 128, 128);
        // The length at 64 counts bytes including the terminator: "Workbook" has 18, and 18 / 2 -
        // 1 gives 8 characters.
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.constData()),
                                                u16(entry, 64) / 2 - 1);
        // A chain yields whole sectors, so the stream is cut to its recorded size.
        if (name == "Workbook") stream = chain(u32(entry, 0x74)).left(u32(entry, 0x78));
    }
    EXPECT_FALSE(stream.isEmpty());

    std::vector<QString> sst;
    quint32 sheetAt = 0;
    qsizetype pos = 0;
    // Takes the string table's record and its continuations as separate segments, because the
    // place where a string is cut changes how it is read.
    auto readSst = [&](std::vector<QByteArray> segs) {
        size_t seg = 0;
        qsizetype at = 8;
        const quint32 count = u32(segs[0], 4);
        // A string that starts exactly at a boundary begins at offset 0 of the next segment, with
        // its usual three-byte header.
        auto need = [&] {
            if (at >= segs[seg].size()) ++seg, at = 0;
        };
        for (quint32 i = 0; i < count; ++i) {
            need();
            const int cch = u16(segs[seg], at);
            EXPECT_EQ(segs[seg][at + 2], 1);
            at += 3;
            QString s;
            while (s.size() < cch) {
                if (at >= segs[seg].size()) {
                    ++seg;
                    // A string cut in the middle resumes after a repeated flag byte, so its
                    // characters start at 1 and not at 0.
                    EXPECT_EQ(segs[seg][0], 1);
                    at = 1;
                }
                s += QChar(u16(segs[seg], at));
                at += 2;
            }
            sst.push_back(s);
        }
    };
    while (pos + 4 <= stream.size()) {
        const int type = u16(stream, pos), len = u16(stream, pos + 2);
        const QByteArray body = stream.mid(pos + 4, len);
        pos += 4 + len;
        if (type == 0x0085) {
            sheetAt = u32(body, 0);
            out.sheetName = QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData() + 8),
                                               quint8(body[6]));
        } else if (type == 0x00FC) {
            std::vector<QByteArray> segs{body};
            // Continuation records belong to the table before them and must be consumed here, or
            // the strings would end early.
            while (u16(stream, pos) == 0x003C) {
                const int l = u16(stream, pos + 2);
                segs.push_back(stream.mid(pos + 4, l));
                pos += 4 + l;
            }
            readSst(segs);
        } else if (type == 0x000A) {
            break;
        }
    }
    EXPECT_GT(sheetAt, 0u);
    // The sheet is read second, since its text cells hold only indexes into the strings gathered
    // above.
    pos = sheetAt;
    EXPECT_EQ(u16(stream, pos), 0x0809);
    while (pos + 4 <= stream.size()) {
        const int type = u16(stream, pos), len = u16(stream, pos + 2);
        const QByteArray body = stream.mid(pos + 4, len);
        pos += 4 + len;
        if (type == 0x000A) break;
        if (type == 0x00FD) out.cells[{u16(body, 0), u16(body, 2)}] = sst.at(u32(body, 6));
        if (type == 0x0203) {
            double v;
            // The number may lie at an unaligned address, so its bytes are copied instead of read
            // through a double pointer.
            memcpy(&v, body.constData() + 6, 8);
            out.cells[{u16(body, 0), u16(body, 2)}] = v;
        }
    }
    return out;
}

QByteArray readFile(const QString& f) {
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(RoutinesSpreadsheet, XlsReadsBack) {
    karvo_test::TempFolder dir;
    const QString f = dir.file("grid.xls");
    routines::gravaXls(f, amostra());
    const Xls x = readXls(readFile(f));
    EXPECT_EQ(x.sheetName, "Plan1");
    EXPECT_EQ(x.cells.at({0, 0}), QVariant("Código"));
    EXPECT_EQ(x.cells.at({0, 3}), QVariant("Emissão"));
    EXPECT_EQ(x.cells.at({1, 1}), QVariant("Açougue São João"));
    EXPECT_EQ(x.cells.at({1, 2}).toDouble(), 1234.5);
    EXPECT_EQ(x.cells.at({1, 3}).toDouble(), 45422);
    EXPECT_EQ(x.cells.at({2, 3}).toDouble(), 45293.5625);
    EXPECT_EQ(x.cells.at({3, 1}), QVariant(QString(300, 'x')));
    EXPECT_EQ(x.cells.count({2, 1}), 0u);
    // Four titles plus 4, 3 and 2 filled cells make 13; the three nulls add none.
    EXPECT_EQ(x.cells.size(), 13u);
}

TEST(RoutinesSpreadsheet, SheetTakesItsName) {
    karvo_test::TempFolder dir;
    routines::Planilha p = amostra();
    p.nome = QString::fromUtf8("Relatório");
    routines::gravaXls(dir.file("n.xls"), p);
    EXPECT_EQ(readXls(readFile(dir.file("n.xls"))).sheetName, QString::fromUtf8("Relatório"));
    routines::gravaXlsx(dir.file("n.xlsx"), p);
    EXPECT_TRUE(QString::fromUtf8(unzip(dir.file("n.xlsx"), "xl/workbook.xml"))
                    .contains(QString::fromUtf8("name=\"Relatório\"")));
}

TEST(RoutinesSpreadsheet, XlsLargeSheetAndLimits) {
    // past 109 allocation sectors and with strings split across records
    Planilha p;
    p.titulos = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (int r = 0; r < 60000; ++r) {
        QVariantList l;
        // Each number encodes its place: record 59999, column 8 gives 599998. The titles take row
        // 0, so that record is found in row 60000.
        for (int c = 0; c < 9; ++c) l << r * 10.0 + c;
        l << QStringLiteral("linha %1").arg(r);
        p.linhas.push_back(l);
    }
    karvo_test::TempFolder dir;
    const QString f = dir.file("grande.xls");
    routines::gravaXls(f, p);
    const QByteArray bytes = readFile(f);
    // More than 109 allocation sectors means the header list is full and readXls must follow the
    // extra sectors.
    EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + 0x2C), 109u);
    const Xls x = readXls(bytes);
    EXPECT_EQ(x.cells.at({60000, 8}).toDouble(), 599998.0);
    EXPECT_EQ(x.cells.at({60000, 9}), QVariant("linha 59999"));
    EXPECT_EQ(x.cells.at({31234, 9}), QVariant("linha 31233"));
    // 60000 records and the title row, ten cells each.
    EXPECT_EQ(x.cells.size(), 600010u);

    // With the titles this makes 65537 rows, one more than an XLS sheet can hold. The call must
    // throw and leave no file behind.
    p.linhas.resize(65536);
    EXPECT_THROW(routines::gravaXls(dir.file("demais.xls"), p), routines::SpreadsheetError);
    EXPECT_FALSE(QFile::exists(dir.file("demais.xls")));
}

}  // namespace
