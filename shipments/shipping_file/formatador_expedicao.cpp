/*
 * Turns the data row of an invoiced note into a text, JSON or CSV file, queues that file to the
 * client's addresses and deletes it. enviarArquivoExpedicao drives the run: it reads the
 * addresses, checks the layout, builds the data query, writes the file and queues it. Cells are
 * laid out by one function per kind of file, and these ask a PassosValor for the steps that the
 * database has to compute. The steps come either as extra columns of one query (dadosComPassos) or
 * from one query per cell (PassosPorCelula), and both must give the same text. The layout's
 * descriptions travel as column aliases, so a field's name in the result also decides how its
 * value is treated.
 */
#include "shipments/shipping_file/formatador_expedicao.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include <cmath>

namespace edoc::expedicao {

namespace {

const QColor kVermelho{255, 0, 0};

const char* const kViewDados = "KARVO_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC";

// Q_LocalizaFormatoCampo for every position at once.
const char* const kLocalizaFormatoCampo =
    "SELECT ORDEMCAMPOS, FORMATO FROM (\n"
    "  SELECT ROWNUM ORDEMCAMPOS, X.* FROM (\n"
    "    SELECT C.CAMPO, C.FORMATO, C.ORDEM, D.DESCRICAO\n"
    "      FROM KARVO_VEN.LAYOUT_EXP_REC_CAMPOS C, KARVO_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D\n"
    "     WHERE C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT AND D.CAMPO = C.CAMPO\n"
    "     ORDER BY C.ORDEM) X)\n"
    " ORDER BY ORDEMCAMPOS";

// PARAMETROS has no join condition to the addresses: it only lets rows through when the company
// has a parameter row. GROUP BY then folds repeated addresses into one, ordered by the lowest id
// each of them has, so an address is queued once.
const char* const kEmail =
    "SELECT E.EMAIL FROM KARVO_VEN.ENTIDADE_EMAIL E, KARVO_NFE.PARAMETROS P\n"
    " WHERE E.ID_ENTIDADE = :id_entidade AND E.TIPO_MAIL = 'FA' AND P.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND E.EMAIL IS NOT NULL\n"
    " GROUP BY E.EMAIL ORDER BY MIN(E.ID_ENTIDADE_EMAIL)";

// Gives the first column of the first row, or an invalid QVariant when the query has no rows;
// callers turn that into an empty text.
QVariant umValor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    auto q = routines::consulta({sql});
    for (const auto& [nome, valor] : parametros) q->ParamByName(QLatin1String(nome))->setValue(valor);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

bool colunaNumero(const TField& f) { return dynamic_cast<const TNumericField*>(&f) != nullptr; }
bool colunaData(const TField& f) { return f.DataType() == ftDateTime || f.DataType() == ftDate; }

// How a field's description steers its value.
struct Papel {
    // The flags come from the description's prefix, except hora, which looks for the word anywhere
    // and in any case. They can overlap: "Data Hora" sets both data and hora, so the order in
    // which the cell functions test them matters.
    bool fixo, data, hora, zeros;
};
Papel papel(const QString& descricao) {
    return {descricao.left(10) == u"Texto Fixo", descricao.left(4) == u"Data",
            descricao.contains(QLatin1String("HORA"), Qt::CaseInsensitive), descricao.left(5) == u"Zeros"};
}

bool comecaNumero(const QString& formato) { return formato.startsWith(u'0') || formato.startsWith(u'9'); }

// A number as the database reads a bound text ("12.5"); the text itself otherwise.
QVariant numeroDe(const TField& f) {
    // Null counts as zero here, matching the NVL(...,0) of the single query. Text that does not
    // parse goes on unchanged, leaving the conversion to the database.
    if (f.IsNull()) return 0.0;
    if (colunaNumero(f)) return f.AsFloat();
    bool ok = false;
    const double d = f.AsString().trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant(f.AsString());
}

QString textoDataHora(const TField& f) {
    // The pattern has to match the 'DD/MM/YYYY HH24:MI:SS' that formatarDataPorMascara hands to
    // TO_DATE.
    if (colunaData(f)) return f.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return f.AsString();
}

// The date step: a text that is a date (no time) is rewritten by the format's date pattern.
bool passoData(QString& texto, const QString& formato) {
    const QString t = texto.trimmed();
    QDate d;
    // Both patterns put the day first. "05/03/2024" matches the first; "5/3/2024" fails it for
    // want of leading zeros and matches the second, and both are 5 March. A text with a time after
    // the date matches neither and is left as it was.
    for (const char* padrao : {"dd/MM/yyyy", "d/M/yyyy"})
        if (!d.isValid()) d = QDate::fromString(t, QLatin1String(padrao));
    if (!d.isValid()) return false;
    texto = FormatDateTime(formato, d.startOfDay());
    return true;
}

// The mask step: the text laid into the format as an edit mask, blank a space.
QString passoMascara(const QString& formato, const QString& texto) {
    QString mascara = formato;
    // Only the part before the first semicolon is the mask; the rest is ignored.
    const qsizetype ponto = mascara.indexOf(u';');
    if (ponto >= 0) mascara.truncate(ponto);
    static const QString digitos = QStringLiteral("09#LlAaCc");
    QString saida;
    qsizetype i = 0;
    int caixa = 0;  // 1 upper, -1 lower
    for (qsizetype m = 0; m < mascara.size(); ++m) {
        const QChar c = mascara[m];
        if (c == u'>') {
            caixa = 1;
            continue;
        }
        if (c == u'<') {
            // "<>" ends case conversion and uses up both characters, while a lone "<" turns lower
            // case on.
            caixa = m + 1 < mascara.size() && mascara[m + 1] == u'>' ? (++m, 0) : -1;
            continue;
        }
        if (c == u'!') continue;
        if (c == u'\\' && m + 1 < mascara.size()) {
            const QChar literal = mascara[++m];
            // A literal already present in the text is consumed instead of being doubled. With the
            // mask "99/99" both "1234" and "12/34" give "12/34".
            if (i < texto.size() && texto[i] == literal) ++i;
            saida += literal;
            continue;
        }
        if (digitos.contains(c)) {
            // The kind of character is not checked, only its place: a "9" also takes a letter.
            // When the text runs out the remaining places become spaces, and text beyond the mask
            // is dropped.
            QChar v = i < texto.size() ? texto[i++] : QLatin1Char(' ');
            if (caixa > 0) v = v.toUpper();
            if (caixa < 0) v = v.toLower();
            saida += v;
            continue;
        }
        if (i < texto.size() && texto[i] == c) ++i;
        saida += c;
    }
    return saida;
}

QString numeroOuBranco(PassosValor& p, int coluna, const TField& f, const QString& formato) {
    // A null under a mask starting with 9 is shown blank, while under any other mask it goes
    // through the number step and is formatted as zero.
    if (f.IsNull() && formato.startsWith(u'9')) return QStringLiteral(" ");
    return p.passo(Passo::Numero, coluna, f, formato);
}

// Kind F: every column, nothing trimmed.
QString celulaFixa(PassosValor& p, int coluna, const TField& f, const QString& formato, const Papel& r) {
    // Numeric columns leave here whatever their description says, so the roles below apply to the
    // other columns only. Any step added or moved in this chain has to be mirrored in the
    // conditions of dadosComPassos, which decides in advance what the query computes.
    if (colunaNumero(f)) return numeroOuBranco(p, coluna, f, formato);
    QString v;
    if (r.fixo)
        v = formato;
    else if (r.data)
        v = f.AsString();
    else if (r.hora)
        v = p.passo(Passo::DataHora, coluna, f, formato);
    else if (comecaNumero(formato))
        v = p.passo(Passo::Numero, coluna, f, formato);
    else
        v = p.passo(Passo::Completar, coluna, f, formato);
    // The date step looks at the text, not at the column type, so it comes before the mask: a
    // value it has rewritten must not be laid into the same format a second time.
    if (passoData(v, formato)) return v;
    if (formato.contains(u'9') && !r.fixo) return passoMascara(formato, v);
    return v;
}

// Kinds P and I after the first column.
QString celulaSeparada(PassosValor& p, int coluna, const TField& f, const QString& formato, const Papel& r,
                       QChar separador) {
    if (colunaNumero(f)) return numeroOuBranco(p, coluna, f, formato).trimmed();
    QString v;
    // A separator inside the fixed text would add a column to the line, so it becomes a blank.
    if (r.fixo)
        v = QString(formato).replace(separador, u' ');
    else if (r.hora)
        v = p.passo(Passo::DataHora, coluna, f, formato);
    else if (r.zeros)
        v = formato;
    else
        v = f.AsString().replace(u',', u'.');
    if (!passoData(v, formato) && formato.contains(u'9') && !r.fixo) v = passoMascara(formato, v);
    return v.trimmed();
}

// Kind T.
QString celulaVirgula(PassosValor& p, int coluna, const TField& f, const QString& formato, const Papel& r) {
    if (colunaNumero(f)) return numeroOuBranco(p, coluna, f, formato);
    QString v;
    if (r.fixo || r.zeros)
        v = formato;
    else if (r.hora)
        v = p.passo(Passo::DataHora, coluna, f, formato);
    else
        v = f.AsString().replace(u',', u'.');
    // The result is ignored on purpose of the flow: this kind has no mask step, so the text stands
    // whether or not it was a date.
    passoData(v, formato);
    return v;
}

QString textoJson(const QString& s) {
    QString o = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"': o += QLatin1String("\\\""); break;
        case '\\': o += QLatin1String("\\\\"); break;
        case '\n': o += QLatin1String("\\n"); break;
        case '\r': o += QLatin1String("\\r"); break;
        case '\t': o += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                o += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                o += c;
        }
    }
    return o + u'"';
}

QString numeroJson(double d) {
    // JSON has no form for infinity or NaN, so they are written as 0. Whole numbers below 1e15 are
    // printed as plain digits, and the rest with up to 15 significant digits: 12.50 gives 12.5.
    if (!std::isfinite(d)) return QStringLiteral("0");
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Uses no PassosValor, which is why dadosComPassos has nothing to prepare for kind J. A null
// number is written as 0.
QString celulaJson(const TField& f, const QString& formato, const Papel& r) {
    if (colunaNumero(f)) return numeroJson(f.IsNull() ? 0 : f.AsFloat());
    QString v = r.fixo ? formato : f.AsString();
    passoData(v, formato);
    return textoJson(v);
}

// The label shown to the user when a cell fails: the position counted from 1 and the description,
// in the same form montarConsultaDados gives.
QString atualDe(int coluna, const TField& f) { return QString::number(coluna + 1) + QStringLiteral(" - ") + f.FieldName(); }

}  // namespace

// `atual` carries the label of the field at fault beside the reason in what(), so that the caller
// can name the field in its message.
ErroCampoLayout::ErroCampoLayout(const QString& a, const QString& motivo)
    : std::runtime_error(motivo.toStdString()), atual(a) {}

QString formatarNumeroPorMascara(const QString& mascara, const QVariant& numero) {
    // The database gets the mask with a dot as decimal mark and without FM, since the query puts
    // its own FM in front. LPAD with the mask's length also cuts anything longer, and TRIM takes
    // off the blanks it added. Value 12.5 with mask "0000,00" is sent as "0000.00", gives
    // "0012.50" and is returned as "0012,50".
    const QString m = QString(mascara).replace(u',', u'.').remove(QStringLiteral("FM"));
    QString r = umValor(QStringLiteral(" SELECT TRIM(LPAD(TO_CHAR(:VALOR,'FM'||:MASCARA),LENGTH(TO_CHAR(:MASCARA)))) FROM DUAL"),
                        {{"VALOR", data::isNullValue(numero) ? QVariant(0.0) : numero}, {"MASCARA", m}})
                    .toString();
    // Tests the mask as it came in, because the copy sent to the database no longer has its comma.
    if (mascara.contains(u',')) r.replace(u'.', u',');
    return r;
}

QString formatarDataPorMascara(const QString& data, const QString& mascara) {
    return umValor(QStringLiteral(" SELECT TO_CHAR(TO_DATE(:VALOR,'DD/MM/YYYY HH24:MI:SS'),:MASCARA) FROM DUAL "),
                   {{"VALOR", data}, {"MASCARA", QString(mascara).replace(u',', u'.')}})
        .toString();
}

void completarTextoFormato(const QString& formato, const QVariant& valor, QString& resultado) {
    // Oracle treats an empty text as null and RPAD of null is null, so a null value is sent as one
    // blank and still fills the width. RPAD also cuts: with a format of five characters "ABC"
    // becomes "ABC" and two blanks, and "ABCDEFG" becomes "ABCDE".
    const QString texto = data::isNullValue(valor) ? QStringLiteral(" ") : valor.toString();
    resultado = umValor(QStringLiteral(" SELECT  RPAD(:VALOR, :TAMANHO) as RESULTADO FROM DUAL "),
                        {{"VALOR", texto}, {"TAMANHO", int(formato.size())}})
                    .toString();
}

// One query for each step of each cell, working from the field alone; the column number is not
// needed here.
QString PassosPorCelula::passo(Passo p, int, const TField& campo, const QString& formato) {
    switch (p) {
    case Passo::Numero:
        return formatarNumeroPorMascara(formato, numeroDe(campo));
    case Passo::DataHora:
        return formatarDataPorMascara(textoDataHora(campo), formato);
    case Passo::Completar: {
        QString r;
        completarTextoFormato(formato, campo.IsNull() ? QVariant() : QVariant(campo.AsString()), r);
        return r;
    }
    }
    return {};
}

QList<CampoLayout> camposLayout(TQuery& campos) {
    QList<CampoLayout> r;
    for (campos.First(); !campos.Eof(); campos.Next())
        r.push_back({campos.FieldByName(QStringLiteral("CAMPO"))->AsString(),
                     campos.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                     campos.FieldByName(QStringLiteral("FORMATO"))->AsString()});
    // Back to the first row, so that the caller's query can be read again from the start.
    campos.First();
    return r;
}

// Builds the SELECT with one line per layout field, in layout order, and the description as alias.
// dadosComPassos cuts this text apart again: it relies on one field per line, on "TMP." and ' AS
// "' around the column name, and on the exact " FROM ( SELECT V.* " that follows. Change them in
// both places or the single query is silently given up.
QString montarConsultaDados(const QList<CampoLayout>& campos) {
    auto view = routines::consulta({QStringLiteral("SELECT V.* FROM ") + QLatin1String(kViewDados) +
                                    QStringLiteral(" V WHERE 1 = 0")});
    // The condition 1 = 0 returns no rows, only the view's column list.
    view->Open();
    QSet<QString> colunas;
    for (int i = 0; i < view->FieldCount(); ++i) colunas.insert(view->Fields(i)->FieldName().toUpper());
    QString sql = QStringLiteral("SELECT\n");
    for (int i = 0; i < campos.size(); ++i) {
        const CampoLayout& c = campos[i];
        const QString atual = QString::number(i + 1) + QStringLiteral(" - ") + c.descricao;
        const QString campo = c.campo.trimmed().toUpper();
        // The field name goes into the SQL as text, so only names that are columns of the view get
        // through.
        if (!colunas.contains(campo))
            throw ErroCampoLayout(atual, QStringLiteral("O campo ") + c.campo +
                                             QString::fromUtf8(" não é uma coluna dos dados da Expedição."));
        // A quote would end the alias early, and Oracle does not accept an empty alias.
        if (c.descricao.trimmed().isEmpty() || c.descricao.contains(u'"'))
            throw ErroCampoLayout(atual, QString::fromUtf8("A descrição do campo ") + c.campo +
                                             QString::fromUtf8(" não pode ser vazia nem conter aspas duplas."));
        sql += (i == 0 ? QStringLiteral("  TMP.") : QStringLiteral(" ,TMP.")) + campo + QStringLiteral(" AS \"") +
               c.descricao + QStringLiteral("\"\n");
    }
    sql += QStringLiteral(" FROM ( SELECT V.* \n"
                          "          FROM KARVO_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V \n"
                          "         WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL \n"
                          "        ) TMP");
    return sql;
}

namespace {

// A field of the layout that the catalogue of fields does not name would be
// left out of the file by the join that reads the fields: refused instead.
void verificarCamposCatalogo(double idLayout) {
    // POSICAO counts the layout's rows up to the field's ORDEM, giving its place in the layout.
    // Only the first unnamed field is reported.
    auto q = routines::consulta({QStringLiteral(
        "SELECT A.CAMPO, (SELECT COUNT(*) FROM KARVO_VEN.V_ARQUIVO_EXPEDICAO B "
        "WHERE B.ID_LAYOUT_ARQUIVO_EXP_REC = A.ID_LAYOUT_ARQUIVO_EXP_REC AND B.ORDEM <= A.ORDEM) POSICAO "
        "FROM KARVO_VEN.V_ARQUIVO_EXPEDICAO A WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout "
        "AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D WHERE D.CAMPO = A.CAMPO) "
        "ORDER BY A.ORDEM")});
    q->ParamByName(QStringLiteral("id_layout"))->setAsFloat(idLayout);
    q->Open();
    if (q->IsEmpty()) return;
    const QString campo = q->FieldByName(QStringLiteral("CAMPO"))->AsString();
    throw ErroCampoLayout(q->FieldByName(QStringLiteral("POSICAO"))->AsString() + QStringLiteral(" - ") + campo,
                          QStringLiteral("O campo ") + campo +
                              QString::fromUtf8(" não é uma coluna dos dados da Expedição."));
}

}  // namespace

// An empty result also means that the kind is unknown; both the sender and the formatter test it
// to decide that no file is made.
QString extensaoTipo(const QString& tipo) {
    if (tipo == u"T" || tipo == u"P" || tipo == u"F" || tipo == u"I") return QStringLiteral(".txt");
    if (tipo == u"J") return QStringLiteral(".json");
    if (tipo == u"E") return QStringLiteral(".csv");
    return {};
}

QStringList formatosLayout(double idLayout) {
    auto q = routines::consulta({QString::fromUtf8(kLocalizaFormatoCampo)});
    q->ParamByName(QStringLiteral("ID_LAYOUT"))->setAsFloat(idLayout);
    q->Open();
    QStringList r;
    for (; !q->Eof(); q->Next()) {
        // ROWNUM starts at 1 and the list at 0, so position 3 goes to index 2. The index has to be
        // that of the same field in the data query, as the two are matched by position alone.
        const int n = int(q->Fields(0)->AsInteger());
        while (r.size() < n) r << QString();
        r[n - 1] = q->Fields(1)->AsString();
    }
    return r;
}

// Writes every row of `dados` to `caminho` as UTF-8. `colunas` is the number of layout columns:
// the single query carries step columns after them, and these must not be printed. `campoAtual` is
// left at the last cell begun, which tells the caller where an exception arose. An unknown kind
// returns without creating a file.
void formatarArquivoExpedicao(TQuery& dados, const QString& tipo, const QStringList& formatos, int colunas,
                              const QString& caminho, PassosValor& passos, QString& campoAtual) {
    if (extensaoTipo(tipo).isEmpty()) return;
    colunas = std::min(colunas, dados.FieldCount());
    QList<Papel> papeis;
    for (int i = 0; i < colunas; ++i) papeis << papel(dados.Fields(i)->FieldName());
    auto formato = [&formatos](int i) { return i < formatos.size() ? formatos[i] : QString(); };
    QString texto;
    if (tipo == u"E") {
        for (int i = 0; i < colunas; ++i) texto += (i ? QStringLiteral(";") : QString()) + dados.Fields(i)->FieldName();
        texto += QStringLiteral("\r\n");
    }
    QStringList objetos;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QStringList pares;
        for (int i = 0; i < colunas; ++i) {
            const TField& f = *dados.Fields(i);
            // Set before the cell is formatted, so that a failing step finds its own label here.
            campoAtual = atualDe(i, f);
            const QString fm = formato(i);
            const Papel& r = papeis[i];
            if (tipo == u"F") {
                texto += celulaFixa(passos, i, f, fm, r);
            } else if (tipo == u"E") {
                QString v = celulaFixa(passos, i, f, fm, r);
                // Numbers are not trimmed, so a null under a mask starting with 9 stays a single
                // blank in the CSV.
                if (!colunaNumero(f)) v = v.trimmed();
                texto += (i ? QStringLiteral(";") : QString()) + v;
            } else if (tipo == u"P" || tipo == u"I") {
                const QChar sep = tipo == u"P" ? u';' : u'|';
                texto += i == 0 ? celulaFixa(passos, i, f, fm, r).trimmed()
                                : sep + celulaSeparada(passos, i, f, fm, r, sep);
            } else if (tipo == u"T") {
                const QString v = celulaVirgula(passos, i, f, fm, r);
                // The comma separates the columns here, so one inside a later value becomes a dot:
                // "12,50" is written as "12.50".
                texto += i == 0 ? v.trimmed() : u',' + QString(v).replace(u',', u'.').trimmed();
            } else {
                pares << textoJson(f.FieldName()) + u':' + celulaJson(f, fm, r);
            }
        }
        if (tipo == u"J")
            objetos << u'{' + pares.join(u',') + u'}';
        else
            texto += QStringLiteral("\r\n");
    }
    if (tipo == u"J") texto = u'[' + objetos.join(u',') + QStringLiteral("]\r\n");
    // Opened only once the whole text is ready, so a cell that fails leaves no half-written file.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(arquivo.errorString().toStdString());
    // Access is narrowed to the owner before the first byte is written.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = texto.toUtf8();
    // The flush brings a write error, such as a full disk, out here, where it can still be thrown.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw std::runtime_error(arquivo.errorString().toStdString());
}

namespace {

// The steps the data query computes: per field, the column of each step it needs.
class PassosConsulta : public PassosValor {
public:
    // Reads the current row of `q`, so it must be the very query the formatter is walking through,
    // and it must outlive this object.
    PassosConsulta(TQuery& q, QHash<qint64, int> colunas) : q_(q), colunas_(std::move(colunas)) {}
    QString passo(Passo p, int coluna, const TField& campo, const QString& formato) override {
        const auto it = colunas_.constFind(chave(p, coluna));
        // A step without a column of its own is computed by its own query, as in the cell-by-cell
        // run.
        if (it == colunas_.constEnd()) return porCelula_.passo(p, coluna, campo, formato);
        const TField* f = q_.Fields(*it);
        QString r = f->IsNull() ? QString() : f->AsString();
        // The query returns the number with a dot; this restores the mask's comma as
        // formatarNumeroPorMascara does.
        if (p == Passo::Numero && formato.contains(u',')) r.replace(u'.', u',');
        return r;
    }
    // Packs column and step into one key: column 2 with step value 1 gives 9. The keys stay
    // distinct as long as the step values are between 0 and 3.
    static qint64 chave(Passo p, int coluna) { return qint64(coluna) * 4 + int(p); }

private:
    TQuery& q_;
    QHash<qint64, int> colunas_;
    PassosPorCelula porCelula_;
};

}  // namespace

// Adds the steps to the data query as extra columns, so that one execution replaces a query per
// cell. An empty result tells the caller to format cell by cell from `dados`; it comes back for
// kind J, when the query's text cannot be taken apart, and when the extended query fails to open.
DadosComPassos dadosComPassos(const QString& consultaDados, TQuery& dados, const QString& tipo,
                              const QStringList& formatos, double idNotaFiscal) {
    DadosComPassos r;
    if (tipo == u"J") return r;
    // The data query's own columns, then the steps over the same inline view.
    const qsizetype de = consultaDados.indexOf(QStringLiteral(" FROM ( SELECT V.* "));
    if (de < 0) return r;
    QString extras;
    QHash<qint64, int> colunas;
    QList<std::pair<QString, QVariant>> parametros;
    // The extra columns come after the existing ones: with 5 fields the first step is column 5.
    // `n` rises with each expression appended, so the order of appending is the order of the
    // columns.
    int n = dados.FieldCount();
    auto coluna = [&](const QString& expressao, Passo p, int i) {
        const QString nome = QStringLiteral("~%1_%2").arg(i).arg(int(p));
        extras += QStringLiteral(" ,") + expressao + QStringLiteral(" AS \"") + nome + QStringLiteral("\"\n");
        colunas.insert(PassosConsulta::chave(p, i), n++);
    };
    // The layout's CAMPO of each column, read back from the data query's lines.
    QStringList campos;
    for (const QString& l : consultaDados.left(de).split(u'\n')) {
        const qsizetype t = l.indexOf(QStringLiteral("TMP."));
        if (t < 0) continue;
        // Keeps the piece between the comma and the alias: from ' ,TMP.CAMPO AS "Nome"' it takes
        // "TMP.CAMPO".
        campos << l.mid(t, l.indexOf(QStringLiteral(" AS \""), t) - t);
    }
    // Without one expression for each column the positions could not be paired, so the single
    // query is given up.
    if (campos.size() != dados.FieldCount()) return r;
    for (int i = 0; i < dados.FieldCount(); ++i) {
        const TField& f = *dados.Fields(i);
        const QString fm = i < formatos.size() ? formatos[i] : QString();
        const Papel pa = papel(f.FieldName());
        const QString c = campos[i];
        const bool numero = colunaNumero(f);
        // These are the columns that the formatter sends through celulaFixa, the one cell function
        // that pads text and applies number masks to text columns.
        const bool primeiraComoF = tipo == u"F" || tipo == u"E" || ((tipo == u"P" || tipo == u"I") && i == 0);
        const bool porFormato = !pa.fixo && !pa.data && !pa.hora;
        const QString m = QStringLiteral(":M%1").arg(i);
        if (numero || (primeiraComoF && porFormato && comecaNumero(fm))) {
            // The same expression as in formatarNumeroPorMascara, with NVL standing in for its
            // null-as-zero. The mask occurs twice under one parameter name and is bound once,
            // cleaned in the same way as there.
            coluna(QStringLiteral("TRIM(LPAD(TO_CHAR(TO_NUMBER(NVL(%1,0)),'FM'||%2),LENGTH(TO_CHAR(%2))))").arg(c, m),
                   Passo::Numero, i);
            parametros.push_back({m.mid(1), QString(fm).replace(u',', u'.').remove(QStringLiteral("FM"))});
        }
        if (!numero && pa.hora && (primeiraComoF || !pa.fixo)) {
            const QString d = QStringLiteral(":D%1").arg(i);
            coluna(colunaData(f) ? QStringLiteral("TO_CHAR(%1,%2)").arg(c, d)
                                 : QStringLiteral("TO_CHAR(TO_DATE(%1,'DD/MM/YYYY HH24:MI:SS'),%2)").arg(c, d),
                   Passo::DataHora, i);
            parametros.push_back({d.mid(1), QString(fm).replace(u',', u'.')});
        }
        // Date columns are left out because NVL would have to mix a date with a blank text; their
        // padding falls back to the query per cell.
        if (!numero && !colunaData(f) && primeiraComoF && porFormato && !comecaNumero(fm)) {
            const QString l = QStringLiteral(":L%1").arg(i);
            coluna(QStringLiteral("RPAD(NVL(%1,' '),%2)").arg(c, l), Passo::Completar, i);
            parametros.push_back({l.mid(1), int(fm.size())});
        }
    }
    // The extra columns go in just before the FROM, after the layout's own columns, whose numbers
    // therefore do not change.
    r.consulta = routines::consulta({consultaDados.left(de) + extras + consultaDados.mid(de)});
    for (const auto& [nome, valor] : parametros) r.consulta->ParamByName(nome)->setValue(valor);
    r.consulta->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->setAsFloat(idNotaFiscal);
    try {
        r.consulta->Open();
    } catch (const std::exception&) {
        // One value that cannot be converted can fail the whole query without telling which column
        // it was in. Dropping the query makes the caller go cell by cell, where the failing cell
        // is known by its label.
        r.consulta.reset();
        return r;
    }
    r.passos = std::make_unique<PassosConsulta>(*r.consulta, std::move(colunas));
    return r;
}

// Standard exceptions end here as a red line in the console's log and are not passed on, so a
// caller looping over notes can go on to the next one.
void enviarArquivoExpedicao(ConsoleExpedicao& c, const DadosArquivo& d) {
    auto vermelho = [&c](const QString& linha) {
        c.FcontrolaExibicaoMSGExpedicao = 0;
        c.log(linha, kVermelho);
    };
    QString atual, caminho;
    bool escrito = false;
    try {
        auto email = routines::consulta({QString::fromUtf8(kEmail)});
        email->ParamByName(QStringLiteral("id_entidade"))->setAsFloat(d.id_entidade);
        email->ParamByName(QStringLiteral("codigo_empresa"))->setAsFloat(d.codigo_empresa);
        email->Open();

        QString sql;
        try {
            verificarCamposCatalogo(d.id_layout);
            sql = montarConsultaDados(camposLayout(*d.campos));
        } catch (const ErroCampoLayout& e) {
            // The layout checks run before any cell is formatted, so the label has to be taken
            // from the exception; the outer handler then writes the message.
            atual = e.atual;
            throw;
        }
        auto dados = routines::consulta({sql});
        dados->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->setAsFloat(d.id_nota_fiscal);
        dados->Open();
        if (dados->IsEmpty()) {
            vermelho(QString::fromUtf8("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição "
                                       "por Leitora para envio do Arquivo por E-mail!"));
            return;
        }
        c.FcontrolaExibicaoMSGExpedicao = 1;
        const QString tipo = tipoLayoutArquivo(d.id_layout);
        const QString extensao = extensaoTipo(tipo);
        if (!extensao.isEmpty()) {
            caminho = caminhoArquivoExpedicao(d.documento, extensao);
            if (caminho.isEmpty()) throw std::runtime_error("pasta temporária indisponível");
            if (QFile::exists(caminho)) QFile::remove(caminho);
            const QStringList formatos = formatosLayout(d.id_layout);
            // Counted on the plain query, before the step columns exist, so that only the layout's
            // fields are printed.
            const int colunas = dados->FieldCount();
            DadosComPassos rapido = dadosComPassos(sql, *dados, tipo, formatos, d.id_nota_fiscal);
            PassosPorCelula porCelula;
            // Set before the writing starts, so that the handler below also removes a file whose
            // writing failed halfway.
            escrito = true;
            if (rapido.consulta)
                formatarArquivoExpedicao(*rapido.consulta, tipo, formatos, colunas, caminho, *rapido.passos, atual);
            else
                formatarArquivoExpedicao(*dados, tipo, formatos, colunas, caminho, porCelula, atual);
        }
        bool algum = false;
        // Every address gets its own notification from the same file, which is why the file is
        // removed only after the loop.
        for (; !email->Eof(); email->Next()) {
            algum = true;
            if (escrito)
                gerarNotificacaoArquivoExpedicao(c, caminho, email->Fields(0)->AsString(), d.codigo_empresa,
                                                 d.documento, QString::number(d.id_nota_fiscal, 'f', 0));
        }
        if (escrito) QFile::remove(caminho);
        // Reached also when the layout's kind gives no file, so a client without an address is
        // reported either way.
        if (!algum)
            vermelho(QString::fromUtf8("Este cliente não possui email parametrizado no cadastro de entidade, para o "
                                       "recebimento do documento ") +
                     d.documento + QStringLiteral("!"));
    } catch (const std::exception& e) {
        if (escrito && !caminho.isEmpty()) QFile::remove(caminho);
        vermelho(QString::fromUtf8("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                                   "configurado possui o campo ") +
                 atual + QString::fromUtf8(" com problema de formato.") +
                 QString::fromUtf8(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ") +
                 QString::fromUtf8(e.what()));
    }
}

}  // namespace edoc::expedicao
