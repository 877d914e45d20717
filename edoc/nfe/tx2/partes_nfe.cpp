/*
 * Stateless helpers: a range check that throws, the split of a quantity into shares, and a date
 * lookup through a database function. The split works on whole ten-thousandths rather than
 * floating point, so the shares add up exactly to the quantity cut to four decimals. The date
 * lookup queries the database on each call and keeps nothing between calls.
 */
#include "edoc/nfe/tx2/partes_nfe.h"

#include <hostdb/hostdb.h>

#include <QDateTime>

namespace edoc::tx2 {

void validarSerieEmitentePessoaFisica(int serie, bool pessoaFisica) {
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw ErroSerie(QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo "
                                       "de emitente utilize série entre 920 e 969")
                            .arg(serie)
                            .toStdString());
}

namespace {

// Decimal text as ten-thousandths; digits past the fourth are dropped.
qint64 emDezMilesimos(const QString& texto, bool* ok) {
    // Only one separator is accepted: "1.234,5" becomes "1.234.5", the fraction is cut to "234."
    // and fails to parse, so the caller throws.
    const QString t = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const int ponto = t.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    fracao = fracao.left(4).leftJustified(4, QLatin1Char('0'));
    bool ok1 = false, ok2 = false;
    // An empty whole part counts as 0, so ".5" gives 5000 and an empty text gives 0 rather than an
    // error.
    const qint64 i = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok1);
    if (inteiro.isEmpty()) ok1 = true;
    const qint64 f = fracao.toLongLong(&ok2);
    *ok = ok1 && ok2 && !t.startsWith(QLatin1Char('-'));
    return i * 10000 + f;
}

QString formata(qint64 v) {
    return QStringLiteral("%1.%2").arg(v / 10000).arg(v % 10000, 4, 10, QLatin1Char('0'));
}

}  // namespace

QStringList quotasContainer(const QString& quantidade, int linhas) {
    QStringList quotas;
    if (linhas < 1) return quotas;
    bool ok = false;
    const qint64 total = emDezMilesimos(quantidade, &ok);
    if (!ok) throw std::invalid_argument("quantidade inválida: " + quantidade.toStdString());
    const qint64 cada = total / linhas;
    // For "10" in 3 rows: total 100000, each 33333, remainder 1, giving 3.3334, 3.3333 and 3.3333.
    for (int i = 0; i < linhas; ++i) quotas << formata(i == 0 ? cada + (total - cada * linhas) : cada);
    return quotas;
}

QDate dataVigenciaNotaTecnica(hostdb::Session& s, const QString& nota, const QString& modelo, const QString& ambiente,
                              double versao, int empresa) {
    return s
        .scalar(QStringLiteral("SELECT karvo_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
                               ":VERSAO, :AMBIENTE) AS DATA_VIGENCIA FROM DUAL"),
                {{QStringLiteral("CODTECNICO"), nota},
                 {QStringLiteral("EMPRESA"), empresa},
                 {QStringLiteral("MODELO_DOCUMENTO"), modelo},
                 {QStringLiteral("VERSAO"), versao},
                 {QStringLiteral("AMBIENTE"), ambiente}})
        .toDateTime()
        .date();
}

bool notaTecnicaVigente(hostdb::Session& s, const QDate& hoje, const QString& nota, const QString& modelo,
                        const QString& ambiente, double versao, int empresa) {
    const QDate inicio = dataVigenciaNotaTecnica(s, nota, modelo, ambiente, versao, empresa);
    // A null date from the database is invalid here, so the note counts as not in force.
    return inicio.isValid() && hoje >= inicio;
}

}  // namespace edoc::tx2
