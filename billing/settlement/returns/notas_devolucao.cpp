/*
 * Creates, updates and removes the two notes that document a settlement's returns: an entry note
 * for individuals and an exit note for everyone. GeraDevolucao reads the return rows, and either
 * deletes the notes when nothing is left or brings them in line with the rows. The settlement
 * holds the link to each note, which is how a later run finds the note to update. Items are
 * deleted and inserted again on each run, after which database packages work out the taxes. Each
 * step joins the caller's transaction when one is open, so a failure undoes the notes together
 * with the caller's own work.
 */
#include "billing/settlement/returns/notas_devolucao.h"

#include "billing/closing/documentos_acerto.h"
#include "billing/posting/acerto_valores.h"

#include <hostdb/hostdb.h>

#include <QElapsedTimer>
#include <QThread>

#include <cmath>
#include <functional>

namespace billing::devolucao {

namespace {

// Null becomes 0, and so does text that is not a number.
double n(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Null becomes an empty string, so the comparisons below need no separate null test.
QString t(const QVariant& v) { return v.toString().trimmed(); }

// Runs `f` in the caller's transaction, or in one of its own.
void emTransacao(hostdb::Session& s, const std::function<void()>& f) {
    // Makes nesting possible: GeraDevolucao opens the transaction and the functions it calls
    // simply join it. A failure in a joined call just travels up, because the rollback belongs to
    // whoever began.
    if (s.inTransaction()) {
        f();
        return;
    }
    s.begin();
    try {
        f();
        s.commit();
    } catch (...) {
        // The transaction may already be closed if the failure came from the commit itself, hence
        // the test before rolling back.
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

// The company's settings for the return notes, gathered from four tables. A missing row leaves its
// fields null, empty or 0, and the code goes on with those instead of failing.
struct Parametros {
    QVariant categoriaEntrada, categoriaSaida, naturezaDentro, naturezaFora;
    QString unidade, serie, observacaoAdicional, destinatarioPj, finalidadeValor;
    int somaDevolucao = 0;
    QString serieMateriaPrima, especieMateriaPrima, especieDev, serieDev, serieDevolucaoEntrada;
    int controlaNumeracao = 0;
    QString calculoFaturamento, ramoAtividade, ufEmpresa;
    QVariant moedaNacional;
    // Tells whether the company buys by weight. If so, an exit item carries the returned amount in
    // PESO instead of QUANTIDADE, and the note gets no volume count.
    bool kg() const { return unidade.compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0; }
};

// Reads the settings afresh on each call, with nothing cached, so a changed parameter counts from
// the next note on. Values are taken by position: a column added to a select must go at the end,
// or the indexes below have to move with it.
Parametros leParametros(hostdb::Session& s, const QVariant& empresa) {
    Parametros p;
    const hostdb::Params e{{QStringLiteral("E"), empresa}};
    auto q = s.prepare(QStringLiteral(
        "SELECT CATEGORIA_DEVOLUCAO_ENTRADA, CATEGORIA_DEVOLUCAO_SAIDA, NATUREZA_DEV_DENTRO_ESTADO,\n"
        "       NATUREZA_DEV_FORA_ESTADO, UNIDADE_MEDIDA_NOTA_ENTRADA, SERIE, OBSERVACAO_ADICIONAL,\n"
        "       DESTINATARIO_NF_DEVOLUCAO_PJ, FINALIDADE_EMISSAO_DEV_VALOR, NVL(SOMA_DEVOLUCAO_NOTA_ENTRADA, 0)\n"
        "  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    if (q->next()) {
        p.categoriaEntrada = q->value(0);
        p.categoriaSaida = q->value(1);
        p.naturezaDentro = q->value(2);
        p.naturezaFora = q->value(3);
        p.unidade = t(q->value(4));
        p.serie = t(q->value(5));
        p.observacaoAdicional = q->value(6).toString();
        p.destinatarioPj = t(q->value(7));
        p.finalidadeValor = t(q->value(8));
        p.somaDevolucao = int(n(q->value(9)));
    }
    q = s.prepare(QStringLiteral(
        "SELECT SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, NVL(CONTROLA_NUMERACAO_NOTA, 0), ESPECIE_DEV_MATERIA_PRIMA,\n"
        "       SERIE_DEV_MATERIA_PRIMA, SERIE_DEVOLUCAO_ENTRADA\n"
        "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    if (q->next()) {
        p.serieMateriaPrima = t(q->value(0));
        p.especieMateriaPrima = t(q->value(1));
        p.controlaNumeracao = int(n(q->value(2)));
        p.especieDev = t(q->value(3));
        p.serieDev = t(q->value(4));
        p.serieDevolucaoEntrada = t(q->value(5));
    }
    // The calculation method and the national currency are system-wide, so this query takes no
    // company.
    q = s.prepare(QStringLiteral("SELECT CALCULO_FATURAMENTO, MOEDA_NACIONAL FROM KARVO.CONFIG_KARVO"));
    q->execute();
    if (q->next()) {
        p.calculoFaturamento = t(q->value(0));
        p.moedaNacional = q->value(1);
    }
    q = s.prepare(QStringLiteral("SELECT RAMO_ATIVIDADE, UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    if (q->next()) {
        p.ramoAtividade = t(q->value(0));
        p.ufEmpresa = t(q->value(1));
    }
    (void)e;
    return p;
}

// The column name is placed into the SQL text, since a column cannot be bound. Callers pass
// literals from this file; text from outside must not come through here.
QVariant campoAcerto(hostdb::Session& s, const char* coluna, double id_acerto) {
    return s.scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A").arg(QLatin1String(coluna)),
                    {{QStringLiteral("A"), id_acerto}});
}

// Stores a note's key in the given link column of the settlement, or clears the link when `nota`
// is null. The column name goes into the text as in campoAcerto.
void ligaNota(hostdb::Session& s, const char* coluna, double id_acerto, const QVariant& nota) {
    s.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET %1 = :N WHERE ID_ACERTO = :A").arg(QLatin1String(coluna)),
              {{QStringLiteral("N"), nota}, {QStringLiteral("A"), id_acerto}});
}

// Empty text is bound as null, so optional columns hold null and not a blank.
QVariant textoOuNulo(const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); }

// The number after `numero`, past a seventh digit's round million.
double pulaMilhao(double numero) {
    // 2000000 becomes 2000001, while 999999 and 2000001 stay as they are.
    if (numero > 999999 && std::fmod(numero, 1000000.0) == 0) return numero + 1;
    return numero;
}

// The counted numbering: the greatest number in use or reserved, plus one,
// reserved under `chave` in the caller's transaction.
double numeroContado(hostdb::Session& s, const QVariant& empresa, const QString& chave, const QVariant& maximo) {
    // The first two parameters serve both the read and the write; the number is added to a copy
    // below, because the select has no place for it.
    const hostdb::Params reserva{{QStringLiteral("E"), empresa}, {QStringLiteral("CHAVE"), chave}};
    const QVariant ultimo = s.scalar(QStringLiteral("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA "
                                                    "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
                                     reserva);
    // The notes may be ahead of the counter, or the counter ahead of the notes when a reserved
    // number was not used. With 120 on the notes and 125 in the counter the result is 126. A
    // missing counter row counts as 0.
    const double numero = pulaMilhao(std::max(n(maximo), n(ultimo)) + 1);
    hostdb::Params grava = reserva;
    grava.emplace_back(QStringLiteral("N"), numero);
    // The first use of a key inserts its counter row, later ones update it. The row is written
    // even when the number came from the notes, so that the counter catches up.
    s.execute(ultimo.isNull() ? QStringLiteral("INSERT INTO KARVO_MAT.NUMERACAO_NOTA_ENTRADA (CODIGO_EMPRESA, CHAVE, "
                                               "ULTIMO_NUMERO) VALUES (:E, :CHAVE, :N)")
                              : QStringLiteral("UPDATE KARVO_MAT.NUMERACAO_NOTA_ENTRADA SET ULTIMO_NUMERO = :N "
                                               "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
              grava);
    return numero;
}

// Outside a transaction the reservation takes one of its own; a session that
// finds the write lock taken tries again while a busy database is waited on.
double reservado(hostdb::Session& s, const std::function<double()>& numera) {
    // In the caller's transaction there is no retry: a rollback here would throw away the caller's
    // work, so a busy error goes straight up.
    if (s.inTransaction()) return numera();
    QElapsedTimer espera;
    espera.start();
    // Each attempt runs `numera` again from the start, so the greatest number is read anew after
    // another session has stored its own.
    for (;;) {
        s.begin();
        try {
            const double numero = numera();
            s.commit();
            return numero;
        } catch (const hostdb::Error& e) {
            s.rollback();
            // Only error 54 is tried again, and only until hostdb::lockWait() has passed.
            // Everything else, and the last busy error, goes to the caller after the rollback.
            if (e.code() != 54 || espera.elapsed() > hostdb::lockWait()) throw;
            QThread::msleep(10);
        } catch (...) {
            s.rollback();
            throw;
        }
    }
}

// Picks the exit note's number by the first rule that fits: the electronic note function, the
// note's own key, or a counter. Species and series come from the parameters whichever rule
// applies.
NumeroNotaSaida proximoNumero(hostdb::Session& s, const ContextoDevolucao& c, const Parametros& p,
                              double sequencialNotaSaida) {
    NumeroNotaSaida r{p.especieDev, p.serieDev, 0};
    // With electronic notes on and environment 1, the database function hands out the number and
    // none of the counters here is touched.
    if (c.utiliza_nfe == 1 && c.tipo_ambiente == 1) {
        r.numero = s.scalar(QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:E, 'DEM') FROM DUAL"),
                            {{QStringLiteral("E"), c.codigo_empresa}})
                       .toString()
                       .toDouble();
        return r;
    }
    // These two methods number the note with its own sequence key, so the caller must have drawn
    // that key before asking.
    if (p.calculoFaturamento == QLatin1String("METODO_A") || p.calculoFaturamento == QLatin1String("METODO_I")) {
        r.numero = sequencialNotaSaida;
        return r;
    }
    r.numero = reservado(s, [&] {
        // Controlled numbering looks at the configured species and series on both sides, exit
        // notes and entry notes of origin 'D' or 'F', because they share one run of numbers.
        if (p.controlaNumeracao != 0) {
            const QVariant maximo = s.scalar(
                QStringLiteral("SELECT NVL(MAX(N), 0) FROM ("
                               "SELECT NOTA_SAIDA N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                               "AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE "
                               "UNION ALL SELECT NOTA_ENTRADA N FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
                               "AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE AND ORIGEM IN ('D', 'F'))"),
                {{QStringLiteral("E"), c.codigo_empresa},
                 {QStringLiteral("ESPECIE"), p.especieDev},
                 {QStringLiteral("SERIE"), p.serieDev}});
            // The same counter as the entry notes of that series and species.
            return numeroContado(s, c.codigo_empresa,
                                 QStringLiteral("S:") + p.serieDev + QLatin1Char(':') + p.especieDev.toUpper(), maximo);
        }
        // Without controlled numbering the count covers species 'NF': per series for these two
        // business lines or when no calculation method is set, and across all series otherwise.
        const bool porSerie = p.ramoAtividade == QLatin1String("FRIG") || p.ramoAtividade == QLatin1String("SOAP") ||
                              p.calculoFaturamento.isEmpty();
        const QVariant maximo = s.scalar(
            QStringLiteral("SELECT NVL(MAX(N), 0) FROM ("
                           "SELECT NOTA_SAIDA N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                           "AND ESPECIE = 'NF'%1 "
                           "UNION ALL SELECT NOTA_ENTRADA N FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
                           "AND ESPECIE = 'NF' AND ORIGEM IN ('D', 'F'))")
                .arg(porSerie ? QStringLiteral(" AND SERIE = :SERIE") : QString()),
            porSerie ? hostdb::Params{{QStringLiteral("E"), c.codigo_empresa},
                                      {QStringLiteral("SERIE"), p.serieDevolucaoEntrada}}
                     : hostdb::Params{{QStringLiteral("E"), c.codigo_empresa}});
        // The counter key follows the same split as the query: series 2 uses "DNF:2", the count
        // over all series uses "DNF". If the two disagreed, one run of numbers would be reserved
        // under another's counter.
        return numeroContado(s, c.codigo_empresa,
                             porSerie ? QStringLiteral("DNF:") + p.serieDevolucaoEntrada : QStringLiteral("DNF"),
                             maximo);
    });
    return r;
}

// Copies the tax data for a returned species from the settlement's own entry notes, leaving out
// links of type 'C'. The sort puts items of the species first, and only the first row is read, so
// a species that is not on the notes takes the data of their first item.
TributacaoDevolucao tributacao(hostdb::Session& s, const QVariant& especie, double id_acerto) {
    TributacaoDevolucao r;
    // The IPI status is replaced by its reverse status where the table has one, since a return
    // moves the goods the other way; otherwise the item's own status is kept.
    auto q = s.prepare(QStringLiteral(
        "SELECT I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA_ICMS,\n"
        "       NVL(S.CODIGO_SITUACAO_IPI_REVERSA, I.SITUACAO_TRIBUTARIA_IPI),\n"
        "       I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS,\n"
        "       I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, NVL(I.REDUCAO_BASE_ICMS, 0),\n"
        "       I.TIPO_CREDITO, I.BASE_CREDITO, I.CREDITO_PRESUMIDO, G.ID_CLASSIFICACAO_FISCAL, G.ICMS_DIFERIDO\n"
        "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
        "  JOIN KARVO_PEC.ITEM_ESPECIE_NOTA I ON I.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
        "  LEFT JOIN KARVO_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE\n"
        "  LEFT JOIN KARVO_FIS.SITUACAO_TRIBUTARIA_IPI S ON S.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE X.ID_ACERTO = :A AND NVL(X.TIPO_NOTA, ' ') <> 'C'\n"
        " ORDER BY DECODE(I.ID_ESPECIE_GADO, :ESPECIE, 0, 1), X.ID_ACERTO_NOTA_FISCAL, I.ID_ITEM_ESPECIE_NOTA"));
    q->bind(QStringLiteral("A"), id_acerto);
    // A value return may have no species. It is bound as -1 so that the sort has a value to
    // compare with and simply falls back to the order of the notes.
    q->bind(QStringLiteral("ESPECIE"), especie.isNull() ? QVariant(-1) : especie);
    q->execute();
    // No item found is not an error: the empty record goes back, and the return item is written
    // without these tax codes.
    if (!q->next()) return r;
    r.codigo_situacao_tributaria = t(q->value(0));
    r.situacao_tributaria_icms = t(q->value(1));
    r.situacao_tributaria_ipi = t(q->value(2));
    r.situacao_tributaria_pis = t(q->value(3));
    r.situacao_tributaria_cofins = t(q->value(4));
    r.aliquota_pis = n(q->value(5));
    r.aliquota_cofins = n(q->value(6));
    r.codigo_natureza_operacao = q->value(7);
    r.aliquota_icms = n(q->value(8));
    r.reducao_base_icms = n(q->value(9));
    r.tipo_credito = t(q->value(10));
    r.base_credito = t(q->value(11));
    r.credito_presumido = t(q->value(12));
    r.id_classificacao_fiscal = q->value(13);
    r.icms_diferido = n(q->value(14));
    return r;
}

// Finds the property's state through its postal code and city. The result is empty when the
// property, the code or the city is missing.
QString ufPropriedade(hostdb::Session& s, const QVariant& propriedade) {
    return t(s.scalar(QStringLiteral("SELECT CI.UF FROM KARVO_PEC.PROPRIEDADE_RURAL PR, KARVO_FIN.CEP CP, "
                                     "KARVO_FIN.CIDADE CI WHERE CP.CEP = PR.CEP AND CI.CODIGO_CIDADE = CP.CODIGO_CIDADE "
                                     "AND PR.ID_PROPRIEDADE_RURAL = :P"),
                      {{QStringLiteral("P"), propriedade}}));
}

// True when returns are added to the settlement's entry note instead of getting one of their own.
// Both conditions are needed, so for a company the parameter has no effect.
bool somaNaEntrada(const Parametros& p, const ContextoDevolucao& c) {
    return p.somaDevolucao == 1 && c.acerto_pessoa_juridica == 0;
}

}  // namespace

// Writes the same returned value on all payment lines of the settlement; null clears it. The
// update runs between switching the replication mode on and off, so changes to this order affect
// how the lines' update is treated.
void AbatimentoDevolucao(hostdb::Session& s, double id_acerto, const QVariant& valor) {
    s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    try {
        s.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR_ABATIMENTO_DEV = :T "
                                 "WHERE ID_ACERTO = :A"),
                  {{QStringLiteral("T"), valor}, {QStringLiteral("A"), id_acerto}});
    } catch (...) {
        // The mode is switched off on the failure path too; otherwise the session would go on
        // working with it enabled.
        s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        throw;
    }
    s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

// Reads the returns in the order they were entered, with their total and the number of heads. It
// runs on the caller's session, so rows applied but not yet committed are included.
Devolucoes LeDevolucoes(hostdb::Session& s, double id_acerto) {
    Devolucoes d;
    auto q = s.prepare(QStringLiteral(
        "SELECT D.ID_ESPECIE_GADO, E.DESCRICAO, NVL(D.TIPO, 'C'), NVL(D.QUANTIDADE, 0), NVL(D.VALOR_UNITARIO, 0),\n"
        "       NVL(D.VALOR_TOTAL, 0)\n"
        "  FROM KARVO_PEC.ACERTO_DEVOLUCAO D\n"
        "  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO\n"
        " WHERE D.ID_ACERTO = :A ORDER BY D.ID_ACERTO_DEVOLUCAO"));
    q->bind(QStringLiteral("A"), id_acerto);
    q->execute();
    while (q->next()) {
        LinhaDevolucao l;
        l.id_especie_gado = q->value(0);
        l.descricao_especie = q->value(1).toString();
        l.tipo = t(q->value(2));
        l.quantidade = n(q->value(3));
        l.valor_unitario = n(q->value(4));
        l.valor_total = n(q->value(5));
        d.total += l.total();
        // Value returns add to the total but not to the heads: 10 heads worth 1200.00 and a value
        // return of 500.00 give a quantity of 10.
        if (l.tipo != QLatin1String("V")) d.quantidade += l.quantidade;
        d.linhas.push_back(l);
    }
    // Rounded once after the sum, to remove the small binary remainders of adding doubles before
    // the total is compared with 0 and stored.
    d.total = Redonda(2, d.total);
    return d;
}

// Gives code outside this file the same answer GeraNotaEntradaDevolucao acts on.
bool SomarQuantidadeDevolvidaNotaEntrada(hostdb::Session& s, const ContextoDevolucao& c) {
    return somaNaEntrada(leParametros(s, c.codigo_empresa), c);
}

// Entry point that brings the notes in line with the saved returns, and can be repeated after each
// change. The steps run in one transaction, so an entry note does not remain if its exit note
// fails.
void GeraDevolucao(hostdb::Session& s, const ContextoDevolucao& c) {
    emTransacao(s, [&] {
        const Devolucoes d = LeDevolucoes(s, c.id_acerto);
        // Rows that add up to 0 are treated like no rows: existing notes are deleted, not left
        // with a zero total.
        if (d.linhas.empty() || d.total == 0) {
            ExcluiNotaDevolucao(s, c.id_acerto);
            return;
        }
        // A company's settlement gets the exit note alone.
        if (c.acerto_pessoa_juridica == 0) GeraNotaEntradaDevolucao(s, c);
        GeraNotaSaidaDevolucao(s, c);
    });
}

// Creates or updates the entry note of the returns. It does nothing when they are added to the
// settlement's entry note, since a second note would count them twice.
void GeraNotaEntradaDevolucao(hostdb::Session& s, const ContextoDevolucao& c) {
    const Parametros p = leParametros(s, c.codigo_empresa);
    if (somaNaEntrada(p, c)) return;
    emTransacao(s, [&] {
        const Devolucoes d = LeDevolucoes(s, c.id_acerto);
        // The link may point to a note that has since been deleted. It is then treated as no link,
        // and the note is created again instead of updating nothing.
        QVariant nota = campoAcerto(s, "SEQ_NOTA_ENTRADA_DEVOLUCAO", c.id_acerto);
        if (!nota.isNull() &&
            s.scalar(QStringLiteral("SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                     {{QStringLiteral("N"), nota}})
                .isNull())
            nota = QVariant();
        if (!nota.isNull()) {
            // An existing note keeps its number, series and dates; only the totals and the payment
            // text follow the returns.
            s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = :T, VALOR_TOTAL = :T, "
                                     "DESC_MEIO_PAGAMENTO_SEFAZ = :DESC WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                      {{QStringLiteral("T"), d.total},
                       {QStringLiteral("DESC"), textoOuNulo(c.descMeioPagamentoSefaz)},
                       {QStringLiteral("N"), nota}});
        } else {
            // Draws the note's key and its SENHA value together, before the number is chosen,
            // because some settings use the key as the number.
            auto seq = s.prepare(
                QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, KARVO_MAT.SQ_SENHA_NOTA.NEXTVAL FROM DUAL"));
            seq->execute();
            seq->next();
            const double chave = n(seq->value(0));
            const QVariant senha = seq->value(1);
            seq.reset();
            double numero;
            QString serie, especie;
            // True without electronic notes, or with them in environment 2. In those cases the
            // ordinary numbering of METODO_C applies.
            const bool homologacaoOuSemNfe = c.utiliza_nfe == 0 || (c.utiliza_nfe == 1 && c.tipo_ambiente == 2);
            // The order matters: METODO_C is tested before the controlled numbering, so with both
            // set the note is an 'NF' in the purchase series. There, series 3 takes the key as its
            // number and other series take the next one from ProximoNumeroNF.
            if (p.calculoFaturamento == QLatin1String("METODO_C") && homologacaoOuSemNfe) {
                numero = p.serie == QLatin1String("3") ? chave : ProximoNumeroNF(s, c.codigo_empresa);
                serie = p.serie;
                especie = QStringLiteral("NF");
            } else if (p.controlaNumeracao == 1 || (c.utiliza_nfe == 1 && c.tipo_ambiente == 1)) {
                numero = ProximoNumeroNF(s, c.codigo_empresa);
                serie = p.serieMateriaPrima;
                especie = p.especieMateriaPrima;
            } else {
                numero = chave;
                serie = p.serie;
                especie = QStringLiteral("NF");
            }
            // The note is stored with ORIGEM 'F', one of the origins proximoNumero counts, so its
            // number is seen when the next exit note is numbered. ID_ORDEM_COMPRA_GADO is left
            // null, and the tax amounts start at 0.
            s.execute(
                QStringLiteral(
                    "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SENHA, CODIGO_EMPRESA, "
                    "CODIGO_FORNECEDOR, ESPECIE, SERIE, NOTA_ENTRADA, ID_PROPRIEDADE_RURAL, ID_ORDEM_COMPRA_GADO, "
                    "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_EMISSAO, DATA_LIVRO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS, "
                    "DESPESAS_ACESSORIAS, DESCONTOS, FRETE, PESO_BRUTO, PESO_LIQUIDO, BASE_ICMS, ALIQUOTA_ICMS, "
                    "VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, OUTRAS_IPI, CONFERIDA, "
                    "SITUACAO, ORIGEM, TIPO, OBSERVACOES_ADICIONAIS, TIPO_FRETE, FORMA_PGTO_SEFAZ, "
                    "DESC_MEIO_PAGAMENTO_SEFAZ, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:N, :SENHA, :E, :F, :ESPECIE, "
                    ":SERIE, :NUMERO, :P, NULL, :CATEGORIA, TRUNC(:EMISSAO), TRUNC(:EMISSAO), TRUNC(:ENTRADA), :T, :T, "
                    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'F', 'F', 'D', :OBS, :FRETE, :FORMA, :DESC, USER, "
                    "SYSDATE)"),
                {{QStringLiteral("N"), chave},
                 {QStringLiteral("SENHA"), senha},
                 {QStringLiteral("E"), c.codigo_empresa},
                 {QStringLiteral("F"), c.codigo_fornecedor},
                 {QStringLiteral("ESPECIE"), especie},
                 {QStringLiteral("SERIE"), textoOuNulo(serie)},
                 {QStringLiteral("NUMERO"), numero},
                 {QStringLiteral("P"), c.id_propriedade_rural},
                 {QStringLiteral("CATEGORIA"), p.categoriaEntrada},
                 {QStringLiteral("EMISSAO"), c.emissao},
                 {QStringLiteral("ENTRADA"), c.entrada},
                 {QStringLiteral("T"), d.total},
                 {QStringLiteral("OBS"), textoOuNulo(p.observacaoAdicional)},
                 {QStringLiteral("FRETE"), c.tipo_frete},
                 {QStringLiteral("FORMA"), textoOuNulo(c.formaPgtoSefaz)},
                 {QStringLiteral("DESC"), textoOuNulo(c.descMeioPagamentoSefaz)}});
            nota = chave;
            // The settlement is linked only after the row exists; the next run finds the note
            // through this link.
            ligaNota(s, "SEQ_NOTA_ENTRADA_DEVOLUCAO", c.id_acerto, nota);
        }
        // The items, one per return, in the returns' order.
        const hostdb::Params pn{{QStringLiteral("N"), nota}};
        // Items are removed and written again instead of being matched with the returns, so a
        // deleted return leaves no item behind. On a new note this deletes nothing.
        s.execute(QStringLiteral("DELETE FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), pn);
        const bool pisCofins = c.metodoPisCofins == QLatin1String("METODO_B");
        for (const LinhaDevolucao& l : d.linhas) {
            const TributacaoDevolucao tr = tributacao(s, l.id_especie_gado, c.id_acerto);
            const double total = Redonda(2, l.quantidade * l.valor_unitario);
            // PIS and COFINS data is filled in only under METODO_B. For other methods the columns
            // get null, which differs from a rate of 0. With the method on, an item of 1000.00 at
            // 1.65 percent stores 16.50.
            auto ou = [&](const QVariant& v) { return pisCofins ? v : QVariant(); };
            s.execute(
                QStringLiteral(
                    "INSERT INTO KARVO_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                    "QUANTIDADE, ID_ESPECIE_GADO, DESCRICAO, VALOR_UNITARIO, VALOR_TOTAL_ITEM, CODIGO_UNIDADE_MEDIDA, "
                    "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, "
                    "SITUACAO_TRIBUTARIA_IPI, ID_CLASSIFICACAO_FISCAL, ALIQUOTA_ICMS, REDUCAO_ICMS, ICMS_DIFERIDO, "
                    "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                    "BASE_CALCULO_PIS, BASE_CALCULO_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE, TIPO_CREDITO, "
                    "BASE_CREDITO, CREDITO_PRESUMIDO, ALIQUOTA_IPI, ALIQUOTA_IPI_NFE) VALUES "
                    "(KARVO_PEC.SQ_ITEM_DESCRICAO_NOTA.NEXTVAL, :N, :Q, :ESPECIE, :DESCRICAO, :VU, :VT, :UN, :NAT, "
                    ":CST, :CST_ICMS, :CST_IPI, :CLASSIFICACAO, :ICMS, :REDUCAO, :DIFERIDO, :CST_PIS, :CST_COFINS, "
                    ":PIS, :COFINS, :BASE, :BASE, :VPIS, :VCOFINS, :TIPO_CREDITO, :BASE_CREDITO, :PRESUMIDO, 0, 0)"),
                {{QStringLiteral("N"), nota},
                 {QStringLiteral("Q"), l.quantidade},
                 {QStringLiteral("ESPECIE"), l.id_especie_gado},
                 {QStringLiteral("DESCRICAO"), l.descricao_especie},
                 {QStringLiteral("VU"), l.valor_unitario},
                 {QStringLiteral("VT"), total},
                 {QStringLiteral("UN"), l.tipo == QLatin1String("V") ? QStringLiteral("UN") : p.unidade},
                 {QStringLiteral("NAT"), tr.codigo_natureza_operacao},
                 {QStringLiteral("CST"), textoOuNulo(tr.codigo_situacao_tributaria)},
                 {QStringLiteral("CST_ICMS"), textoOuNulo(tr.situacao_tributaria_icms)},
                 {QStringLiteral("CST_IPI"), textoOuNulo(tr.situacao_tributaria_ipi)},
                 {QStringLiteral("CLASSIFICACAO"), tr.id_classificacao_fiscal},
                 {QStringLiteral("ICMS"), tr.aliquota_icms},
                 {QStringLiteral("REDUCAO"), tr.reducao_base_icms},
                 {QStringLiteral("DIFERIDO"), tr.icms_diferido},
                 {QStringLiteral("CST_PIS"), ou(textoOuNulo(tr.situacao_tributaria_pis))},
                 {QStringLiteral("CST_COFINS"), ou(textoOuNulo(tr.situacao_tributaria_cofins))},
                 {QStringLiteral("PIS"), ou(tr.aliquota_pis)},
                 {QStringLiteral("COFINS"), ou(tr.aliquota_cofins)},
                 {QStringLiteral("BASE"), ou(total)},
                 {QStringLiteral("VPIS"), ou(Redonda(2, total * tr.aliquota_pis / 100))},
                 {QStringLiteral("VCOFINS"), ou(Redonda(2, total * tr.aliquota_cofins / 100))},
                 {QStringLiteral("TIPO_CREDITO"), ou(textoOuNulo(tr.tipo_credito))},
                 {QStringLiteral("BASE_CREDITO"), ou(textoOuNulo(tr.base_credito))},
                 {QStringLiteral("PRESUMIDO"), ou(textoOuNulo(tr.credito_presumido))}});
        }
        // Works out the note's taxes from the stored items, so it has to follow the loop.
        s.execute(QStringLiteral("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:N, :E); END;"),
                  {{QStringLiteral("N"), nota}, {QStringLiteral("E"), c.codigo_empresa}});
    });
}

// Creates or updates the exit note of the returns and, for an individual, writes the returned
// total to the payment lines. It needs at least one return row, because a new note takes its kind
// from the first; GeraDevolucao sees to that before calling.
void GeraNotaSaidaDevolucao(hostdb::Session& s, const ContextoDevolucao& c) {
    emTransacao(s, [&] {
        const Parametros p = leParametros(s, c.codigo_empresa);
        const Devolucoes d = LeDevolucoes(s, c.id_acerto);
        // Row share still lets other sessions write to the table but keeps them from locking it
        // exclusively until this transaction ends. It is taken before numbering, which reads the
        // entry notes.
        s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_ENTRADA IN ROW SHARE MODE"));
        QVariant nota = campoAcerto(s, "SEQ_NOTA_SAIDA_DEVOLUCAO", c.id_acerto);
        // As with the entry note, a link to a row that no longer exists leads to a new note.
        if (!nota.isNull() &&
            s.scalar(QStringLiteral("SELECT 1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                     {{QStringLiteral("N"), nota}})
                .isNull())
            nota = QVariant();
        const QVariant volumes = p.kg() ? QVariant() : QVariant(d.quantidade);
        if (!nota.isNull()) {
            // The volume column is in the statement only when its parameter is bound too; text and
            // parameters are chosen by the same test and must change together.
            s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :T, VALOR_TOTAL = :T%1 "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N")
                          .arg(p.kg() ? QString() : QStringLiteral(", QUANTIDADE_VOLUMES = :V")),
                      p.kg() ? hostdb::Params{{QStringLiteral("T"), d.total}, {QStringLiteral("N"), nota}}
                             : hostdb::Params{{QStringLiteral("T"), d.total},
                                              {QStringLiteral("V"), volumes},
                                              {QStringLiteral("N"), nota}});
        } else {
            // The key comes before the number, because proximoNumero hands it back as the number
            // under METODO_A and METODO_I.
            const double chave = n(s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL")));
            const NumeroNotaSaida numero = proximoNumero(s, c, p, chave);
            // The first return decides whether the whole note is one of value, which sets its
            // remarks, its volumes and its issue purpose.
            const bool valor = d.linhas.front().tipo == QLatin1String("V");
            QVariant observacao;
            // A value return names the producer's note it refers to. The remark is added only if
            // that note is found for the property; without it the exit note is still created, with
            // no remark.
            if (valor && !c.numeroNotaProdutor.trimmed().isEmpty()) {
                auto q = s.prepare(QStringLiteral(
                    "SELECT NUMERO_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR\n"
                    " WHERE TO_CHAR(NUMERO_NOTA_FISCAL_PRODUTOR) = :NUMERO AND NVL(SERIE, ' ') = NVL(:SERIE, ' ')\n"
                    "   AND ID_PROPRIEDADE_RURAL = :P"));
                q->bind(QStringLiteral("NUMERO"), c.numeroNotaProdutor.trimmed());
                // An empty series is bound as null, and NVL turns null into a blank on both sides,
                // so notes without a series match each other. A plain comparison with null would
                // find none.
                q->bind(QStringLiteral("SERIE"), textoOuNulo(c.serieNotaProdutor.trimmed()));
                q->bind(QStringLiteral("P"), c.id_propriedade_rural);
                q->execute();
                if (q->next())
                    observacao = QStringLiteral("DEVOLUCAO DE VALOR REF. NF. ") + q->value(0).toString() +
                                 QStringLiteral(" DO DIA ") + q->value(1).toDateTime().date().toString("dd/MM/yy");
            }
            // With destination 'P', a company's note goes out without the rural property; an
            // individual's note keeps it whatever the parameter says.
            const bool semPropriedade = c.acerto_pessoa_juridica == 1 && p.destinatarioPj == QLatin1String("P");
            // SITUACAO starts as null and is set further down, once the items are in place. The
            // volumes of a value note are 0 instead of a count of heads.
            s.execute(
                QStringLiteral(
                    "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "ESPECIE, ORIGEM, DATA_SAIDA, DATA_EMISSAO, TIPO_FRETE, SITUACAO, TOTAL_PRODUTOS, VALOR_TOTAL, "
                    "PESO_LIQUIDO, PESO_BRUTO, NOTA_MANUAL, ALIQUOTA_FRETE, VALOR_IPI, CODIGO_INDICE, CODIGO_CLIENTE, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, ID_PROPRIEDADE_RURAL, QUANTIDADE_VOLUMES, FINALIDADE_EMISSAO, "
                    "OBSERVACOES_CORPO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:N, :E, :NUMERO, :SERIE, :ESPECIE, "
                    "'M', TRUNC(:ENTRADA), TRUNC(:EMISSAO), :FRETE, NULL, :T, :T, 0, 0, 0, 0, 0, :INDICE, :CLIENTE, "
                    ":CATEGORIA, :P, :V, :FINALIDADE, :OBS, USER, SYSDATE)"),
                {{QStringLiteral("N"), chave},
                 {QStringLiteral("E"), c.codigo_empresa},
                 {QStringLiteral("NUMERO"), numero.numero},
                 {QStringLiteral("SERIE"), textoOuNulo(numero.serie)},
                 {QStringLiteral("ESPECIE"), textoOuNulo(numero.especie)},
                 {QStringLiteral("ENTRADA"), c.entrada},
                 {QStringLiteral("EMISSAO"), c.emissao},
                 {QStringLiteral("FRETE"), c.tipo_frete},
                 {QStringLiteral("T"), d.total},
                 {QStringLiteral("INDICE"), p.moedaNacional},
                 {QStringLiteral("CLIENTE"), c.codigo_entidade},
                 {QStringLiteral("CATEGORIA"), p.categoriaSaida},
                 {QStringLiteral("P"), semPropriedade ? QVariant() : c.id_propriedade_rural},
                 {QStringLiteral("V"), valor ? QVariant(0) : volumes},
                 {QStringLiteral("FINALIDADE"), valor ? textoOuNulo(p.finalidadeValor) : QVariant()},
                 {QStringLiteral("OBS"), observacao}});
            nota = chave;
            // Links the new note to the settlement so that the next change of a return updates it.
            ligaNota(s, "SEQ_NOTA_SAIDA_DEVOLUCAO", c.id_acerto, nota);
        }
        // The items, one per return.
        const hostdb::Params pn{{QStringLiteral("N"), nota}};
        // The tax rows go before the items, and both are built again below from the current
        // returns.
        s.execute(QStringLiteral("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
        // The state of the property against that of the company chooses between the two operation
        // natures. A property whose state cannot be found differs from the company's and so counts
        // as outside.
        const bool fora = ufPropriedade(s, c.id_propriedade_rural) != p.ufEmpresa;
        const bool pisCofins = c.metodoPisCofins == QLatin1String("METODO_B");
        for (const LinhaDevolucao& l : d.linhas) {
            // The tax data is looked up per return, as two species on one note can carry different
            // codes and rates.
            const TributacaoDevolucao tr = tributacao(s, l.id_especie_gado, c.id_acerto);
            const bool valor = l.tipo == QLatin1String("V");
            const double quantidade = p.kg() ? 0 : l.quantidade;
            // Same rule as on the entry note: PIS and COFINS columns stay null unless METODO_B
            // applies. Here the two status codes are fixed, while the rates come from the entry
            // item.
            auto ou = [&](const QVariant& v) { return pisCofins ? v : QVariant(); };
            s.execute(
                QStringLiteral(
                    "INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "ID_ESPECIE_GADO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, ISS, IPI, "
                    "DESCONTO_PERCENTUAL, DESCONTO_VALOR, IPI_VALOR, CSLL, CODIGO_UNIDADE_MEDIDA, CODIGO_NCM, TIPO, "
                    "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, "
                    "SITUACAO_TRIBUTARIA_IPI, ICMS, ICMS_DIFERIDO, REDUCAO_BASE_ICMS, TIPO_DEVOLUCAO, "
                    "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, "
                    "TIPO_CREDITO, BASE_CREDITO, CREDITO_PRESUMIDO) VALUES (KARVO_MAT.SQ_ITEM_NOTA_SERVICO.NEXTVAL, :N, :ESPECIE, "
                    ":DESCRICAO, :Q, :PESO, :VU, :VT, 0, 0, 0, 0, 0, 0, 0, 0, :UN, NULL, 'P', :NAT, :CST, :CST_ICMS, "
                    ":CST_IPI, :ICMS, :DIFERIDO, :REDUCAO, :TIPO, :CST_PIS, :CST_COFINS, :PIS, :COFINS, "
                    ":TIPO_CREDITO, :BASE_CREDITO, :PRESUMIDO)"),
                {{QStringLiteral("N"), nota},
                 {QStringLiteral("ESPECIE"), n(l.id_especie_gado) != 0 ? l.id_especie_gado : QVariant()},
                 {QStringLiteral("DESCRICAO"), l.descricao_especie},
                 {QStringLiteral("Q"), quantidade},
                 {QStringLiteral("PESO"), p.kg() ? l.quantidade : 0.0},
                 {QStringLiteral("VU"), l.valor_unitario},
                 {QStringLiteral("VT"), valor ? l.valor_total : Redonda(2, quantidade * l.valor_unitario)},
                 {QStringLiteral("UN"), valor ? QStringLiteral("UN") : p.unidade},
                 {QStringLiteral("NAT"), fora ? p.naturezaFora : p.naturezaDentro},
                 {QStringLiteral("CST"), textoOuNulo(tr.codigo_situacao_tributaria)},
                 {QStringLiteral("CST_ICMS"), textoOuNulo(tr.situacao_tributaria_icms)},
                 {QStringLiteral("CST_IPI"), textoOuNulo(tr.situacao_tributaria_ipi)},
                 {QStringLiteral("ICMS"), tr.aliquota_icms},
                 {QStringLiteral("DIFERIDO"), tr.icms_diferido},
                 {QStringLiteral("REDUCAO"), tr.reducao_base_icms},
                 {QStringLiteral("TIPO"), l.tipo},
                 {QStringLiteral("CST_PIS"), ou(QStringLiteral("49"))},
                 {QStringLiteral("CST_COFINS"), ou(QStringLiteral("49"))},
                 {QStringLiteral("PIS"), ou(tr.aliquota_pis)},
                 {QStringLiteral("COFINS"), ou(tr.aliquota_cofins)},
                 {QStringLiteral("TIPO_CREDITO"), ou(textoOuNulo(tr.tipo_credito))},
                 {QStringLiteral("BASE_CREDITO"), ou(textoOuNulo(tr.base_credito))},
                 {QStringLiteral("PRESUMIDO"), ou(textoOuNulo(tr.credito_presumido))}});
        }
        // Names the volumes after the species group. It reads the items just inserted, so it must
        // follow the loop; if the groups differ, MAX picks the last one in sort order. A note by
        // weight gets none.
        const QVariant volume =
            p.kg() ? QVariant()
                   : s.scalar(QStringLiteral("SELECT MAX(G.DESCRICAO) FROM KARVO_MAT.ITEM_NOTA_SERVICO I, "
                                             "KARVO_PEC.ESPECIE_GADO E, KARVO_PEC.GRUPO_ESPECIE G "
                                             "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                                             "AND G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE"),
                              pn);
        // Runs for new and existing notes alike, so an update also sets the status back to 'G'.
        s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = :V, SITUACAO = 'G' "
                                 "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                  {{QStringLiteral("V"), volume}, {QStringLiteral("N"), nota}});
        // The items are brought up to date first, and the return's taxes are generated from them
        // afterwards.
        s.execute(QStringLiteral("BEGIN KARVO_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(1, :N); END;"), pn);
        if (n(nota) > 0)
            s.execute(QStringLiteral("BEGIN KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(:N); END;"),
                      pn);
        // The payment lines of an individual carry the same total as the note, written in the same
        // transaction so that the two cannot drift apart.
        if (c.acerto_pessoa_juridica == 0)
            AbatimentoDevolucao(s, c.id_acerto, d.total);
    });
}

// Answers the message that stops a change or a deletion, or an empty text when nothing stands in
// the way. It throws nothing itself and changes nothing; the caller shows the text and aborts.
// `exclusao` only picks the last word of the message.
QString NotaDevolucaoBloqueia(hostdb::Session& s, double id_acerto, bool exclusao) {
    auto q = s.prepare(QString::fromUtf8(kExibeNF));
    q->bind(QStringLiteral("id_acerto"), id_acerto);
    q->execute();
    const QString fim = exclusao ? QStringLiteral("excluída.") : QStringLiteral("alterada.");
    while (q->next()) {
        // The columns of kExibeNF are read by position: 2 is the kind of note, 6 its number and 14
        // its status. A change to that select has to be carried over here and to
        // ExcluiNotaDevolucao.
        if (q->value(2).toString() != QLatin1String("D")) continue;
        const QString situacao = q->value(14).toString();
        const QString nota = q->value(6).toString();
        const QString inicio = QString::fromUtf8("A NF de Devolução (") + nota + QStringLiteral(") ");
        // Two statuses are matched by their first letter, the other two by the whole text. The
        // first return note that matches decides, and later ones are not looked at.
        if (situacao.startsWith(QLatin1Char('A')) || situacao.startsWith(QLatin1Char('P')))
            return inicio + QString::fromUtf8("já foi impressa, portanto não pode ser ") + fim;
        if (situacao == QLatin1String("C"))
            return inicio + QString::fromUtf8("está cancelada, portanto não pode ser ") + fim;
        if (situacao == QLatin1String("G"))
            return inicio + QString::fromUtf8("está denegada, portanto não pode ser ") + fim;
    }
    return {};
}

// Deletes both return notes of the settlement. Refusals come as AvisoDevolucao, which the header
// form turns into a warning.
void ExcluiNotaDevolucao(hostdb::Session& s, double id_acerto) {
    auto q = s.prepare(QString::fromUtf8(kExibeNF));
    q->bind(QStringLiteral("id_acerto"), id_acerto);
    q->execute();
    // All notes are checked before anything is deleted, so a refusal here leaves both notes and
    // their links untouched.
    while (q->next())
        if (q->value(2).toString() == QLatin1String("D") && q->value(14).toString() == QLatin1String("A"))
            throw AvisoDevolucao(QString::fromUtf8("A NF de Devolução (") + q->value(6).toString() +
                                 QString::fromUtf8(") já foi impressa, portanto não pode ser excluída.") +
                                 QLatin1Char('\n') + QString::fromUtf8("Caso deseje excluí-la, por favor cancele-a primeiro"));
    // Closes the list before the notes it shows are deleted.
    q.reset();
    // One transaction for both: if the entry note refuses, the exit note's deletion is undone too,
    // or left to the caller's rollback.
    emTransacao(s, [&] {
        ExcluiNotaDevolucaoSaida(s, id_acerto);
        ExcluiNotaDevolucaoEntrada(s, id_acerto);
    });
}

// Without a link there is nothing to do, so calling it twice does no harm. A linked note that no
// longer exists has an empty status, and the settlement is simply unlinked.
void ExcluiNotaDevolucaoSaida(hostdb::Session& s, double id_acerto) {
    const QVariant nota = campoAcerto(s, "SEQ_NOTA_SAIDA_DEVOLUCAO", id_acerto);
    if (nota.isNull()) return;
    const QString situacao = t(s.scalar(
        QStringLiteral("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), {{"N", nota}}));
    // Checked before the transaction and before the link is cleared, so a printed note stays
    // attached to its settlement.
    if (situacao == QLatin1String("I"))
        throw AvisoDevolucao(
            QString::fromUtf8("Atenção! A Nota de Devolução (Saída) está impressa, portanto não poderá ser excluída!.") +
            QLatin1Char('\n') +
            QString::fromUtf8("Para prosseguir, cancele e depois exclua a Nota de Devolução (Saída) do Acerto."));
    emTransacao(s, [&] {
        // The link goes first, so the settlement does not point to a deleted note.
        ligaNota(s, "SEQ_NOTA_SAIDA_DEVOLUCAO", id_acerto, QVariant());
        // Notes in status 'C' or 'R' stay in their tables with items and taxes; the settlement
        // merely lets go of them and can get a new note later.
        if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) return;
        const hostdb::Params pn{{QStringLiteral("N"), nota}};
        // Taxes and items go before the note they belong to.
        s.execute(QStringLiteral("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), pn);
    });
}

// The counterpart for the entry note, with the same order: refuse, unlink, keep 'C' and 'R', then
// delete taxes, items and note. An exit note deleted just before is restored only by the rollback
// of the shared transaction.
void ExcluiNotaDevolucaoEntrada(hostdb::Session& s, double id_acerto) {
    const QVariant nota = campoAcerto(s, "SEQ_NOTA_ENTRADA_DEVOLUCAO", id_acerto);
    if (nota.isNull()) return;
    const QString situacao = t(s.scalar(
        QStringLiteral("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), {{"N", nota}}));
    if (situacao == QLatin1String("I"))
        throw AvisoDevolucao(
            QString::fromUtf8("Atenção! A Nota de Devolução (Entrada) está impressa, portanto não pode ser excluída!.") +
            QLatin1Char('\n') +
            QString::fromUtf8("Para prosseguir, cancele e depois exclua a Nota de Devolução (Entrada) do Acerto."));
    emTransacao(s, [&] {
        ligaNota(s, "SEQ_NOTA_ENTRADA_DEVOLUCAO", id_acerto, QVariant());
        if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) return;
        const hostdb::Params pn{{QStringLiteral("N"), nota}};
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), pn);
        s.execute(QStringLiteral("DELETE FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), pn);
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), pn);
    });
}

// Not a mere look at the next number: on the counter route the call reserves it, in the caller's
// transaction or in one of its own, so asking twice uses up two numbers. `sequencialNotaSaida`
// matters only for the methods that number a note by its key.
NumeroNotaSaida ProximoNumeroNFSaida(hostdb::Session& s, const ContextoDevolucao& c, double sequencialNotaSaida) {
    return proximoNumero(s, c, leParametros(s, c.codigo_empresa), sequencialNotaSaida);
}

// The text parameter has no name and no effect; the result depends on the species and the
// settlement alone.
TributacaoDevolucao BuscaDadosTributacaoDevolucao(hostdb::Session& s, const QString&, const QVariant& especie,
                                                   double id_acerto) {
    return tributacao(s, especie, id_acerto);
}

// The settlement's Funrural when the company's parameter DESTACA_FUNRURAL_NOTA is 2, otherwise 0:
// with 150.00 stored, setting 2 gives 150.00 and setting 1 gives 0. It needs an entry note linked
// to an electronic note whose status is filled in and is neither 'C' nor 'G'. Several such notes
// do not add up, because only the first row is read; no row at all also gives 0.
double ValorFunruralDestacado(hostdb::Session& s, double id_acerto) {
    return n(s.scalar(
        QStringLiteral("SELECT DECODE(P.DESTACA_FUNRURAL_NOTA, 2, NVL(A.VALOR_FUNRURAL, 0), 0)\n"
                       "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X, KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL F,\n"
                       "       KARVO_PEC.ACERTO A, KARVO_PEC.PARAMETROS P\n"
                       " WHERE X.ID_ACERTO = :A AND NE.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
                       "   AND F.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND F.SITUACAO NOT IN ('C', 'G')\n"
                       "   AND A.ID_ACERTO = X.ID_ACERTO AND P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
                       " ORDER BY X.ID_ACERTO_NOTA_FISCAL"),
        {{QStringLiteral("A"), id_acerto}}));
}

}  // namespace billing::devolucao
