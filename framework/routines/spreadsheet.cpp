#include "framework/routines/spreadsheet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>

namespace routines {

SpreadsheetError::SpreadsheetError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

enum class Kind { Blank, Number, Date, DateTime, Text };

Kind kindOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Kind::Blank;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Number;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime:
        return v.toDateTime().time() == QTime(0, 0) ? Kind::Date : Kind::DateTime;
    default:
        return v.toString().isEmpty() ? Kind::Blank : Kind::Text;
    }
}

QDateTime dateTimeOf(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Days since 1899-12-30, the spreadsheets' date serial.
double serialOf(const QDateTime& dt) {
    static const QDate epoch(1899, 12, 30);
    const QTime t = dt.time();
    return double(epoch.daysTo(dt.date())) + t.msecsSinceStartOfDay() / 86400000.0;
}

// --- current format -------------------------------------------------------

void check(lxw_error e, const QString& arquivo) {
    if (e != LXW_NO_ERROR)
        throw SpreadsheetError(
            QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, QString::fromUtf8(lxw_strerror(e))));
}

}  // namespace

void gravaXlsx(const QString& arquivo, const Planilha& planilha) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(arquivo).constData());
    if (!wb) throw SpreadsheetError(QStringLiteral("Não foi possível criar %1").arg(arquivo));
    const QByteArray nomeFolha = planilha.nome.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, nomeFolha.constData());
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = workbook_add_format(wb);
    format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");

    lxw_error erro = LXW_NO_ERROR;
    auto keep = [&erro](lxw_error e) {
        if (erro == LXW_NO_ERROR) erro = e;
    };
    for (int c = 0; c < planilha.titulos.size(); ++c)
        keep(worksheet_write_string(ws, 0, lxw_col_t(c), planilha.titulos[c].toUtf8().constData(), negrito));
    for (size_t r = 0; r < planilha.linhas.size(); ++r) {
        const auto& linha = planilha.linhas[r];
        const auto row = lxw_row_t(r + 1);
        for (int c = 0; c < linha.size(); ++c) {
            const QVariant& v = linha[c];
            const auto col = lxw_col_t(c);
            switch (kindOf(v)) {
            case Kind::Blank:
                break;
            case Kind::Number:
                keep(worksheet_write_number(ws, row, col, v.toDouble(), nullptr));
                break;
            case Kind::Date:
            case Kind::DateTime:
                keep(worksheet_write_number(ws, row, col, serialOf(dateTimeOf(v)),
                                            kindOf(v) == Kind::Date ? data : dataHora));
                break;
            case Kind::Text:
                keep(worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(), nullptr));
                break;
            }
        }
    }
    const lxw_error fechou = workbook_close(wb);
    check(erro, arquivo);
    check(fechou, arquivo);
}

// --- old binary format: BIFF8 records in a compound file -------------------

namespace {

class Bytes {
public:
    QByteArray data;
    void u8(int v) { data.append(char(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(quint32 v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
    }
    void f64(double v) {
        quint64 b;
        std::memcpy(&b, &v, 8);
        u32(quint32(b & 0xFFFFFFFFu));
        u32(quint32(b >> 32));
    }
    void utf16(const QString& s) {
        for (QChar c : s) u16(c.unicode());
    }
};

// A BIFF record.
void record(Bytes& out, int type, const QByteArray& body) {
    out.u16(type);
    out.u16(int(body.size()));
    out.data.append(body);
}

QByteArray bof(int kind) {
    Bytes b;
    b.u16(0x0600);
    b.u16(kind);
    b.u16(0x0DBB);
    b.u16(0x07CC);
    b.u32(0);
    b.u32(6);
    return b.data;
}

QByteArray font(bool bold) {
    Bytes b;
    b.u16(200);  // 10 pt
    b.u16(bold ? 1 : 0);
    b.u16(0x7FFF);
    b.u16(bold ? 700 : 400);
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    const QString name = QStringLiteral("Arial");
    b.u8(int(name.size()));
    b.u8(1);
    b.utf16(name);
    return b.data;
}

QByteArray xf(int fontIndex, int format, bool style) {
    Bytes b;
    b.u16(fontIndex);
    b.u16(format);
    b.u16(style ? 0xFFF5 : 0x0001);
    b.u8(0x20);  // bottom aligned
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0xF4 : (fontIndex || format ? 0x0C : 0));
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);
    return b.data;
}

constexpr int kMaxRecord = 8224;

// The shared string table, split into CONTINUE records as the format asks.
class StringTable {
public:
    int add(const QString& s) {
        strings_.push_back(s);
        return int(strings_.size() - 1);
    }
    void write(Bytes& out) const {
        std::vector<QByteArray> bodies(1);
        auto room = [&] { return kMaxRecord - int(bodies.back().size()); };
        Bytes head;
        head.u32(quint32(strings_.size()));
        head.u32(quint32(strings_.size()));
        bodies.back() = head.data;
        for (const QString& s : strings_) {
            if (room() < 5) bodies.emplace_back();
            Bytes h;
            h.u16(int(s.size()));
            h.u8(1);
            bodies.back().append(h.data);
            int i = 0;
            while (i < s.size()) {
                int n = std::min<int>(int(s.size()) - i, room() / 2);
                if (n == 0) {
                    bodies.emplace_back();
                    bodies.back().append(char(1));  // continued characters: uncompressed
                    continue;
                }
                Bytes c;
                c.utf16(s.mid(i, n));
                bodies.back().append(c.data);
                i += n;
            }
        }
        record(out, 0x00FC, bodies[0]);
        for (size_t k = 1; k < bodies.size(); ++k) record(out, 0x003C, bodies[k]);
    }

private:
    std::vector<QString> strings_;
};

// The sheet's stream (without its offset in the workbook).
QByteArray sheetStream(const Planilha& p, StringTable& sst, int colunas) {
    Bytes s;
    record(s, 0x0809, bof(0x0010));
    Bytes dim;
    dim.u32(0);
    dim.u32(quint32(p.linhas.size() + 1));
    dim.u16(0);
    dim.u16(colunas);
    dim.u16(0);
    record(s, 0x0200, dim.data);
    Bytes w2;
    w2.u16(0x06B6);
    w2.u16(0);
    w2.u16(0);
    w2.u32(64);
    w2.u16(0);
    w2.u16(0);
    w2.u32(0);
    record(s, 0x023E, w2.data);

    auto label = [&](int r, int c, int ixf, const QString& text) {
        Bytes b;
        b.u16(r);
        b.u16(c);
        b.u16(ixf);
        b.u32(quint32(sst.add(text)));
        record(s, 0x00FD, b.data);
    };
    auto number = [&](int r, int c, int ixf, double v) {
        Bytes b;
        b.u16(r);
        b.u16(c);
        b.u16(ixf);
        b.f64(v);
        record(s, 0x0203, b.data);
    };
    constexpr int xfNormal = 15, xfBold = 16, xfDate = 17, xfDateTime = 18;
    for (int c = 0; c < p.titulos.size(); ++c) label(0, c, xfBold, p.titulos[c]);
    for (size_t r = 0; r < p.linhas.size(); ++r) {
        const auto& linha = p.linhas[r];
        for (int c = 0; c < linha.size(); ++c) {
            const QVariant& v = linha[c];
            switch (kindOf(v)) {
            case Kind::Blank:
                break;
            case Kind::Number:
                number(int(r + 1), c, xfNormal, v.toDouble());
                break;
            case Kind::Date:
                number(int(r + 1), c, xfDate, serialOf(dateTimeOf(v)));
                break;
            case Kind::DateTime:
                number(int(r + 1), c, xfDateTime, serialOf(dateTimeOf(v)));
                break;
            case Kind::Text:
                label(int(r + 1), c, xfNormal, v.toString());
                break;
            }
        }
    }
    record(s, 0x000A, {});
    return s.data;
}

QByteArray workbookStream(const Planilha& p, int colunas) {
    StringTable sst;
    const QByteArray sheet = sheetStream(p, sst, colunas);

    Bytes g;
    record(g, 0x0809, bof(0x0005));
    Bytes cp;
    cp.u16(1200);
    record(g, 0x0042, cp.data);
    Bytes w1;
    w1.u16(0);
    w1.u16(0);
    w1.u16(0x4000);
    w1.u16(0x2000);
    w1.u16(0x0038);
    w1.u16(0);
    w1.u16(0);
    w1.u16(1);
    w1.u16(0x0258);
    record(g, 0x003D, w1.data);
    for (int i = 0; i < 4; ++i) record(g, 0x0031, font(false));
    record(g, 0x0031, font(true));  // index 5: index 4 does not exist
    auto format = [&](int index, const QString& code) {
        Bytes f;
        f.u16(index);
        f.u16(int(code.size()));
        f.u8(1);
        f.utf16(code);
        record(g, 0x041E, f.data);
    };
    format(164, QStringLiteral("dd/mm/yyyy"));
    format(165, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    for (int i = 0; i < 15; ++i) record(g, 0x00E0, xf(0, 0, true));
    record(g, 0x00E0, xf(0, 0, false));  // 15: default cell
    record(g, 0x00E0, xf(5, 0, false));  // 16: titles
    record(g, 0x00E0, xf(0, 164, false));  // 17: dates
    record(g, 0x00E0, xf(0, 165, false));  // 18: dates with time
    Bytes st;
    st.u16(0x8000);
    st.u8(0);
    st.u8(0xFF);
    record(g, 0x0293, st.data);

    const QString nome = p.nome.left(31);
    const int boundSheetSize = 4 + 4 + 2 + 2 + int(nome.size()) * 2;
    Bytes tail;
    sst.write(tail);
    record(tail, 0x000A, {});
    const quint32 sheetOffset = quint32(g.data.size() + boundSheetSize + tail.data.size());
    Bytes bs;
    bs.u32(sheetOffset);
    bs.u8(0);
    bs.u8(0);
    bs.u8(int(nome.size()));
    bs.u8(1);
    bs.utf16(nome);
    record(g, 0x0085, bs.data);
    g.data.append(tail.data);
    g.data.append(sheet);
    return g.data;
}

constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;

void dirEntry(Bytes& d, const QString& name, int type, quint32 child, quint32 start, quint32 size) {
    const int before = int(d.data.size());
    d.utf16(name);
    d.data.append(QByteArray(64 - int(name.size()) * 2, '\0'));
    d.u16(name.isEmpty() ? 0 : int(name.size() + 1) * 2);
    d.u8(type);
    d.u8(1);
    d.u32(kFree);
    d.u32(kFree);
    d.u32(child);
    d.data.append(QByteArray(16 + 4 + 16, '\0'));
    d.u32(start);
    d.u32(size);
    d.u32(0);
    Q_ASSERT(d.data.size() - before == 128);
}

// Lays the stream out in 512-byte sectors: stream, directory, FAT, DIFAT.
QByteArray compoundFile(QByteArray stream) {
    if (stream.size() < 4096) stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);

    quint32 fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        if (total <= fatSectors * 128) break;
        ++fatSectors;
    }
    const quint32 dirSector = streamSectors;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    std::vector<quint32> fat(fatSectors * 128, kFree);
    for (quint32 i = 0; i < streamSectors; ++i) fat[i] = i + 1 == streamSectors ? kEnd : i + 1;
    fat[dirSector] = kEnd;
    for (quint32 i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSect;
    for (quint32 i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifSect;

    Bytes h;
    h.data.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.data.append(QByteArray(16, '\0'));
    h.u16(0x003E);
    h.u16(0x0003);
    h.u16(0xFFFE);
    h.u16(9);
    h.u16(6);
    h.data.append(QByteArray(6, '\0'));
    h.u32(0);
    h.u32(fatSectors);
    h.u32(dirSector);
    h.u32(0);
    h.u32(4096);
    h.u32(kEnd);
    h.u32(0);
    h.u32(difatSectors ? firstDifat : kEnd);
    h.u32(difatSectors);
    for (quint32 i = 0; i < 109; ++i) h.u32(i < fatSectors ? firstFat + i : kFree);

    Bytes dir;
    dirEntry(dir, QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    dirEntry(dir, QStringLiteral("Workbook"), 2, kFree, 0, streamSize);
    dirEntry(dir, QString(), 0, kFree, 0, 0);
    dirEntry(dir, QString(), 0, kFree, 0, 0);

    Bytes fatBytes;
    for (quint32 v : fat) fatBytes.u32(v);

    Bytes difat;
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (quint32 k = 0; k < 127; ++k) {
            const quint32 n = 109 + d * 127 + k;
            difat.u32(n < fatSectors ? firstFat + n : kFree);
        }
        difat.u32(d + 1 < difatSectors ? firstDifat + d + 1 : kEnd);
    }

    QByteArray file = h.data;
    file.append(stream);
    file.append(dir.data);
    file.append(fatBytes.data);
    file.append(difat.data);
    return file;
}

}  // namespace

void gravaXls(const QString& arquivo, const Planilha& planilha) {
    int colunas = int(planilha.titulos.size());
    for (const auto& l : planilha.linhas) colunas = std::max(colunas, int(l.size()));
    if (planilha.linhas.size() > 65535 || colunas > 256)
        throw SpreadsheetError(
            QStringLiteral("O formato XLS comporta até 65.535 linhas e 256 colunas; exporte para XLSX."));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw SpreadsheetError(QStringLiteral("Não foi possível criar %1: %2").arg(arquivo, f.errorString()));
    f.write(compoundFile(workbookStream(planilha, colunas)));
    if (!f.commit())
        throw SpreadsheetError(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
}

}  // namespace routines
