/*
 * Works out a settlement's value rules straight against the database session: decimal rounding,
 * the next entry-note number, the Funrural rule and rate, the notes' total and the test for closed
 * slaughter maps. Numbering is the only part that writes. Both public overloads go through
 * proximoNumero, which joins the caller's transaction or runs its own with retries; numera then
 * locks the table, finds the highest number and reserves the next one. The other functions only
 * read, and turn a missing row into a plain default.
 */
#include "billing/posting/acerto_valores.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace billing {

double Redonda(quint8 casas, double VR) {
    const double escala = std::pow(10.0, casas);
    // 15 significant digits drop the binary noise of the product (1.005 * 100
    // is 100.49999999999999), so halves are decided on the decimal value.
    const double x = QString::number(VR * escala, 'g', 15).toDouble();
    // nearbyint follows the thread's current rounding mode, so ties go to even only under
    // FE_TONEAREST. The caller's mode is put back before returning, or later floating-point work
    // on the thread would round differently.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(modo);
    return r / escala;
}

ParametrosNumeracao LeParametrosNumeracao(hostdb::Session& session, const QVariant& codigoEmpresa) {
    // One statement; a company without sales parameters reads as Nulls.
    const auto ven = [](const char* coluna) {
        return QStringLiteral("(SELECT %1 FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)")
            .arg(QLatin1String(coluna));
    };
    // Each column is a subquery on DUAL, so one row comes back even for an unknown company.
    // CONFIG_KARVO is read without a condition and must hold at most one row, or the statement
    // fails. The values are read by position below.
    auto q = session.prepare(
        QStringLiteral("SELECT ") + ven("SERIE_MATERIA_PRIMA") + ", " + ven("ESPECIE_MATERIA_PRIMA") + ", " +
        ven("CONTROLA_NUMERACAO_NOTA") + ", " + ven("UTILIZA_NFE") + ", " + ven("IDENTIFICACAO_AMBIENTE_NFE") +
        QStringLiteral(", (SELECT SERIE FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA), "
                       "(SELECT CALCULO_FATURAMENTO FROM KARVO.CONFIG_KARVO) FROM DUAL"));
    q->bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q->execute();
    ParametrosNumeracao p;
    if (q->next()) {
        p.serieMateriaPrima = q->value(0).toString();
        p.especieMateriaPrima = q->value(1).toString();
        p.controlaNumeracao = inteiro(q->value(2));
        p.utilizaNfe = inteiro(q->value(3));
        p.tipoAmbiente = inteiro(q->value(4));
        p.serie = q->value(5).toString();
        p.calculoFaturamento = q->value(6).toString();
    }
    return p;
}

namespace {

// The number, read and reserved inside the session's transaction.
double numera(hostdb::Session& session, const QVariant& codigoEmpresa, const ParametrosNumeracao* lidos) {
    const hostdb::Params empresa{{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}};
    {
        // The write lock: from here until the reservation is written no other
        // session reads the numbers.
        session.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE"));

        const ParametrosNumeracao p = lidos ? *lidos : LeParametrosNumeracao(session, codigoEmpresa);
        const QString& serieMp = p.serieMateriaPrima;
        const QString& especieMp = p.especieMateriaPrima;
        const int controlaNumeracao = p.controlaNumeracao;
        const int utilizaNfe = p.utilizaNfe;
        const int tipoAmbiente = p.tipoAmbiente;
        const QString& calculo = p.calculoFaturamento;
        // Picks the raw-material sequence. METODO_C with electronic notes off, or with utilizaNfe
        // 1 in environment 2, takes the plain sequence; METODO_C with utilizaNfe 1 in environment
        // 1 takes the raw-material branch, as does any other method with controlaNumeracao set.
        const bool porSerie = (calculo != QLatin1String("METODO_C") && controlaNumeracao != 0) ||
                              (utilizaNfe != 0 && !(utilizaNfe == 1 && tipoAmbiente == 2));

        double numero = 0;
        if (porSerie && utilizaNfe == 1 && tipoAmbiente == 1) {
            // Electronic notes in production: the database's own number.
            numero = session
                         .scalar(QStringLiteral("SELECT /*PRG #4486*/ KARVO_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,'NE') "
                                                "NUMERO_NOTA FROM DUAL"),
                                 empresa)
                         .toString()
                         .toDouble();
        } else {
            // The prefixes S: and P: keep the reservations of the two sequences apart. The species
            // is upper-cased in the key because the query compares it that way; the series is used
            // as written.
            QString chave;
            QVariant maximo;
            if (porSerie) {
                // Entry and outgoing notes of the raw-material series share one sequence.
                chave = QStringLiteral("S:") + serieMp + QLatin1Char(':') + especieMp.toUpper();
                maximo = session.scalar(
                    QStringLiteral("SELECT NVL(MAX(N), 0) FROM ("
                                   "SELECT NOTA_SAIDA N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                   "AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE "
                                   "UNION ALL "
                                   "SELECT NOTA_ENTRADA N FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
                                   "AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE AND ORIGEM IN ('F','D'))"),
                    {{QStringLiteral("E"), codigoEmpresa},
                     {QStringLiteral("ESPECIE"), especieMp},
                     {QStringLiteral("SERIE"), serieMp}});
            } else {
                const QVariant serie = p.serie;
                chave = QStringLiteral("P:") + p.serie;
                maximo = session.scalar(
                    QStringLiteral("SELECT NVL(MAX(NOTA_ENTRADA), 0) FROM KARVO_MAT.NOTA_ENTRADA "
                                   "WHERE CODIGO_EMPRESA = :E AND SERIE = :SERIE AND ORIGEM IN ('F','D')"),
                    {{QStringLiteral("E"), codigoEmpresa}, {QStringLiteral("SERIE"), serie}});
            }
            const hostdb::Params reserva{{QStringLiteral("E"), codigoEmpresa}, {QStringLiteral("CHAVE"), chave}};
            const QVariant ultimo = session.scalar(
                QStringLiteral("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA "
                               "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
                reserva);
            // The reservation matters when a number was handed out but its note is absent or
            // already deleted. With 120 as the highest stored note and 123 reserved, the result is
            // 124; with neither, both count as 0 and numbering starts at 1.
            numero = std::max(maximo.toDouble(), ultimo.toDouble()) + 1;
            hostdb::Params grava = reserva;
            grava.emplace_back(QStringLiteral("N"), numero);
            // A Null is taken as no reservation for this key yet, so the first number inserts the
            // row and later ones update it. The table lock held above keeps two sessions from both
            // inserting.
            if (ultimo.isNull())
                session.execute(QStringLiteral("INSERT INTO KARVO_MAT.NUMERACAO_NOTA_ENTRADA "
                                               "(CODIGO_EMPRESA, CHAVE, ULTIMO_NUMERO) VALUES (:E, :CHAVE, :N)"),
                                grava);
            else
                session.execute(QStringLiteral("UPDATE KARVO_MAT.NUMERACAO_NOTA_ENTRADA SET ULTIMO_NUMERO = :N "
                                               "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
                                grava);
        }
        return numero;
    }
}

double proximoNumero(hostdb::Session& session, const QVariant& codigoEmpresa, const ParametrosNumeracao* lidos) {
    // Inside the caller's transaction there is no retry and no commit: a refused lock goes
    // straight to the caller, and a lock that was granted lasts until that transaction ends.
    if (session.inTransaction()) return numera(session, codigoEmpresa, lidos);
    // A transaction of our own. Its lock is refused at once (ORA-00054) while
    // another session holds the write lock, or once that session committed
    // after our first read; a fresh transaction then sees the committed
    // numbers. Tries go on for as long as a session waits on a busy database.
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        session.begin();
        try {
            const double numero = numera(session, codigoEmpresa, lidos);
            session.commit();
            return numero;
        } catch (const hostdb::Error& e) {
            session.rollback();
            // Only code 54, the refused lock, is tried again, and only while the time since the
            // first try is within lockWait. The rollback comes first so that the next begin does
            // not meet an open transaction.
            if (e.code() != 54 || espera.elapsed() > hostdb::lockWait()) throw;
            QThread::msleep(10);
        } catch (...) {
            session.rollback();
            throw;
        }
    }
}

}  // namespace

double ProximoNumeroNF(hostdb::Session& session, const QVariant& codigoEmpresa) {
    return proximoNumero(session, codigoEmpresa, nullptr);
}

double ProximoNumeroNF(hostdb::Session& session, const QVariant& codigoEmpresa, const ParametrosNumeracao& lidos) {
    return proximoNumero(session, codigoEmpresa, &lidos);
}

int VerificaDestacaFunrural(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& codigoEntidade) {
    const int empresa = inteiro(session.scalar(
        QStringLiteral("SELECT DESTACA_FUNRURAL_NOTA FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
        {{QStringLiteral("E"), codigoEmpresa}}));
    // A company value of 1 or more wins. Otherwise the rancher decides: company 0 with rancher 2
    // gives 2. The NVL in the query gives 0 for a rancher without a setting, so a Null means the
    // rancher was not found and the company's value stands.
    if (empresa >= 1) return empresa;
    const QVariant pecuarista = session.scalar(
        QStringLiteral("SELECT NVL(P.DESTACA_FUNRURAL, 0) FROM KARVO_PEC.PECUARISTA P, KARVO_VEN.ENTIDADE E "
                       "WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :C"),
        {{QStringLiteral("C"), codigoEntidade}});
    return pecuarista.isNull() ? empresa : inteiro(pecuarista);
}

double BuscaAliquotaFunrural(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& codigoEntidade) {
    auto q = session.prepare(
        QStringLiteral("SELECT E.TIPO_ENTIDADE, NVL(P.INCIDENCIA_FUNRURAL, 'R'), NVL(P.ALIQUOTA_FUNRURAL, 0), "
                       "PA.FUNRURAL_PESSOA_FISICA, PA.FUNRURAL_PESSOA_JURIDICA "
                       "FROM KARVO_PEC.PECUARISTA P, KARVO_VEN.ENTIDADE E, KARVO_PEC.PARAMETROS PA "
                       "WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :C AND PA.CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("C"), codigoEntidade);
    q->bind(QStringLiteral("E"), codigoEmpresa);
    q->execute();
    // The join needs both the rancher and the company's parameters; without either there is no row
    // and the rate is 0.
    if (!q->next()) return 0;
    // R takes the company's rate by legal type, F for a natural person and anything else for a
    // legal one. Any other incidence takes the rancher's own rate, which is 0 when empty.
    if (q->value(1).toString() != QLatin1String("R")) return q->value(2).toDouble();
    return q->value(0).toString() == QLatin1String("F") ? q->value(3).toDouble() : q->value(4).toDouble();
}

// Only F rows can fail the condition. When an F row and a row of another type name the same note,
// the F row is dropped and the other one counts.
QString UmaNota(const QString& nf) {
    return QStringLiteral("(%1.TIPO_NOTA <> 'F' OR NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL D1 "
                          "WHERE D1.ID_ACERTO = %1.ID_ACERTO AND D1.SEQUENCIAL_NOTA_ENTRADA = %1.SEQUENCIAL_NOTA_ENTRADA "
                          "AND D1.ID_ACERTO_NOTA_FISCAL <> %1.ID_ACERTO_NOTA_FISCAL))")
        .arg(nf);
}

double TotalNotasPessoaJuridica(hostdb::Session& session, double p_id_acerto) {
    const double total =
        session
            .scalar(QStringLiteral("SELECT SUM(ANF.VALOR) FROM KARVO_PEC.ACERTO_NOTA_FISCAL ANF, "
                                   "KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL NF "
                                   "WHERE ANF.ID_ACERTO = :ID_ACERTO "
                                   "AND NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA "
                                   "AND NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NF.SITUACAO NOT IN ('C','G') AND ") +
                        UmaNota(QStringLiteral("ANF")),
                    {{QStringLiteral("ID_ACERTO"), p_id_acerto}})
            .toDouble();
    return total > 0 ? total : 0;
}

// One such lot is enough. The map must be for the lot's own date, carry a closing date and have a
// status other than A.
bool LotesApuracaoFechada(hostdb::Session& session, double ID_Acerto) {
    const QVariant lotes = session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE LA "
                       "WHERE AL.ID_ACERTO = :ID_ACERTO AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE "
                       "AND EXISTS (SELECT 1 FROM KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE SL, "
                       "KARVO_PCP.SIGSIF_APURACAO_ABATE S "
                       "WHERE SL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE AND S.ID_APURACAO_ABATE = SL.ID_APURACAO_ABATE "
                       "AND S.DATA_ABATE = LA.DATA AND S.FECHAMENTO_DATA IS NOT NULL AND S.SITUACAO <> 'A')"),
        {{QStringLiteral("ID_ACERTO"), ID_Acerto}});
    return lotes.toInt() > 0;
}

}  // namespace billing
