/*
 * Builds the lines that tell payer and bank how to treat a slip, and cuts them down to the eight
 * stored ones. MontaInstrucoes reads the configured observation from the database, has
 * expandeObservacao pass it through the chain of substituir functions, and then appends the fixed
 * sentences of the invoicing mode to the list in TgbTitulo. The Observacao it returns carries the
 * expanded text and the marks of what that text already covers. LinhasInstrucao then works on an
 * observation text or, when that is blank, on the list. A placeholder whose lookup or conversion
 * throws stays in the text and does not stop the slip.
 */
#include "receivables/slips/instrucoes_boleto.h"

#include <data/format.h>
#include <hostdb/hostdb.h>

namespace receivables::slips {
namespace {

// Two decimals without a thousands separator, for the fine, daily interest and discount
// placeholders; milhar adds the separator and serves the rebate and the daily charge of METODO_H.
QString valor2(double v) { return FormatFloat(QStringLiteral("####0.00"), v); }
QString milhar(double v) { return FormatFloat(QStringLiteral(",0.00"), v); }

// Runs f and falls back to the given text on any exception, database errors included, so a bad
// placeholder costs only its own replacement. Each f must build its result on a copy, because
// texto has to be whole when the catch returns it.
template <class F>
QString protegido(const QString& texto, F&& f) {
    try {
        return f();
    } catch (...) {
        return texto;
    }
}

// First column of the first row, as text. No row and a null value both give an empty string, so
// the placeholder then vanishes from the text; an exception leaves it in place, through the
// protegido around the call.
QString primeiro(hostdb::Session& s, const QString& sql, const QVariant& titulo) {
    auto st = s.prepare(sql);
    st->bind(QStringLiteral("TITULO"), titulo);
    st->execute();
    if (!st->next()) return {};
    const QVariant v = st->value(0);
    if (data::isNullValue(v)) return {};
    return v.typeId() == QMetaType::Double ? data::floatToStr(v.toDouble()) : data::variantToString(v);
}

// An empty date gives empty text, which erases the placeholder, while text that is no date throws,
// which makes protegido keep the placeholder. Call it only inside protegido.
QString dataTexto(const QString& data) {
    if (data.trimmed().isEmpty()) return {};
    QDateTime d;
    if (!data::tryStrToDateTime(data, d)) throw std::invalid_argument("not a date");
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The placeholder replaced by the first row of a query on the title.
QString porConsulta(hostdb::Session& s, const QString& texto, const QString& marcador, const QString& sql,
                    const QVariant& titulo) {
    return protegido(texto, [&] {
        // Looking for the placeholder first spares the query for texts that do not use it.
        if (!texto.contains(marcador)) return texto;
        return QString(texto).replace(marcador, primeiro(s, sql, titulo));
    });
}

}  // namespace

// The note is reached through the title's relation rows, and only the first row fetched is used. A
// title without a related note loses the placeholder, since primeiro then returns an empty string.
QString substituirNumeroNota(hostdb::Session& s, const QString& texto, const QVariant& titulo) {
    return porConsulta(s, texto, QStringLiteral("<numero nota>"),
                       QStringLiteral("SELECT /*PRG# 9070*/ nvl(ns.nota_saida,'')nota_saida "
                                      "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_MAT.NOTA_SAIDA NS "
                                      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                      "   AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                       titulo);
}

QString substituirNumeroPedido(hostdb::Session& s, const QString& texto, const QVariant& titulo) {
    return porConsulta(s, texto, QStringLiteral("<numero pedido>"),
                       QStringLiteral("SELECT /*PRG# 9070*/ P.NUMERO_PEDIDO "
                                      "  FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_VEN.PEDIDO P "
                                      " WHERE P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                                      "   AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                       titulo);
}

// Both codes come from one query on the title itself, so it runs when either placeholder is
// present. Without a row both strings stay empty and the placeholders are erased.
QString substituirCodigoClienteAgente(hostdb::Session& s, const QString& texto, const QVariant& titulo) {
    return protegido(texto, [&] {
        if (!texto.contains(QLatin1String("<codigo cliente>")) && !texto.contains(QLatin1String("<codigo agente>")))
            return texto;
        QString cliente, agente;
        auto st = s.prepare(QStringLiteral("SELECT /*PRG# 9070*/ CODIGO_CLIENTE, CODIGO_REPRESENTANTE "
                                           "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        st->bind(QStringLiteral("TITULO"), titulo);
        st->execute();
        if (st->next()) {
            cliente = data::variantToString(st->value(0));
            agente = data::variantToString(st->value(1));
        }
        return QString(texto)
            .replace(QLatin1String("<codigo cliente>"), cliente)
            .replace(QLatin1String("<codigo agente>"), agente);
    });
}

// With gerar 1 the placeholder stands for a whole sentence, otherwise for the bare amount. The
// sentence is written only for a positive rebate on the original value: 10.00 with opcaoValor 0
// gives it, while 10.00 with opcaoValor 1, or a zero rebate, erases the placeholder.
QString substituirValorAbatimento(const QString& texto, int gerar, double valor, int opcaoValor, int& usado) {
    usado = 0;
    return protegido(texto, [&] {
        if (!texto.contains(QLatin1String("<valor abatimento>"))) return texto;
        QString por;
        if (gerar != 1)
            por = milhar(valor);
        else if (valor > 0 && opcaoValor == 0)
            por = QStringLiteral(" Conceder Abatimento de R$") + milhar(valor) + QStringLiteral(" sobre o Valor do Título");
        // Marks that the placeholder was found, even when it was replaced by nothing.
        usado = 1;
        return QString(texto).replace(QLatin1String("<valor abatimento>"), por);
    });
}

// Serves the spelling with an underscore; substituirMulta serves the one with a space, so neither
// touches the other's placeholder.
QString substituirValorMultaSimples(const QString& texto, double valor) {
    return protegido(texto, [&] { return QString(texto).replace(QLatin1String("<valor_multa>"), valor2(valor)); });
}

// Same two modes as the rebate: gerar 1 writes the whole sentence, and only for dias above 0,
// while any other gerar writes the bare number, 0 included.
QString substituirDiasProtesto(const QString& texto, int gerar, double dias, int& usado) {
    usado = 0;
    return protegido(texto, [&] {
        if (!texto.contains(QLatin1String("<dias protesto>"))) return texto;
        QString por;
        if (gerar != 1)
            por = data::floatToStr(dias);
        else if (dias > 0)
            por = QStringLiteral("Sujeito a Protesto após ") + data::floatToStr(dias) +
                  QStringLiteral(" dias do Vencimento");
        usado = 1;
        return QString(texto).replace(QLatin1String("<dias protesto>"), por);
    });
}

// The percentage fills two placeholders, the long one and the short "multa". The opening bracket
// is part of each search text, so the short one does not match inside the longer ones and the
// order of the replacements is free.
QString substituirMulta(const QString& texto, double valor, double percentual) {
    return protegido(texto, [&] {
        return QString(texto)
            .replace(QLatin1String("<valor multa>"), valor2(valor))
            .replace(QLatin1String("<percentual multa>"), valor2(percentual))
            .replace(QLatin1String("<multa>"), valor2(percentual));
    });
}

QString substituirMoraDiaria(const QString& texto, double valor, double percentual) {
    return protegido(texto, [&] {
        return QString(texto)
            .replace(QLatin1String("<valor mora diaria>"), valor2(valor))
            .replace(QLatin1String("<percentual mora diaria>"), valor2(percentual));
    });
}

QString substituirDesconto(const QString& texto, double valor, double percentual) {
    return protegido(texto, [&] {
        return QString(texto)
            .replace(QLatin1String("<valor desconto>"), valor2(valor))
            .replace(QLatin1String("<percentual desconto>"), valor2(percentual));
    });
}

// Here and in substituirDataProtesto the date comes first and the text second. Both are strings,
// so swapped arguments would still compile.
QString substituirDataDesconto(const QString& data, const QString& texto) {
    return protegido(texto, [&] {
        if (!texto.contains(QLatin1String("<data desconto>"))) return texto;
        return QString(texto).replace(QLatin1String("<data desconto>"), dataTexto(data));
    });
}

QString substituirDataProtesto(const QString& data, const QString& texto) {
    return protegido(texto, [&] {
        if (!texto.contains(QLatin1String("<data protesto>"))) return texto;
        return QString(texto).replace(QLatin1String("<data protesto>"), dataTexto(data));
    });
}

// Each step works on the output of the one before, so the calls must stay chained through t. The
// rebate and protest steps also leave their marks in o.
QString expandeObservacao(hostdb::Session& s, const QString& texto, const Registro& l, int gerar, int opcaoValor,
                          Observacao& o) {
    const QVariant titulo = l[QStringLiteral("SEQUENCIAL_TITULO_RECEBER")];
    QString t = substituirNumeroNota(s, texto, titulo);
    t = substituirNumeroPedido(s, t, titulo);
    t = substituirCodigoClienteAgente(s, t, titulo);
    t = substituirValorAbatimento(t, gerar, l.numero(QStringLiteral("DESCONTO_ABATIMENTO")), opcaoValor,
                                  o.ObservacaoValorAbatimento);
    t = substituirValorMultaSimples(t, l.numero(QStringLiteral("VALOR_MULTA")));
    t = substituirDiasProtesto(t, gerar, l.numero(QStringLiteral("DIAS_PROTESTO")), o.ObservacaoDiasProtesto);
    // MULTA is passed as the percentage and VALOR_MULTA as the amount.
    t = substituirMulta(t, l.numero(QStringLiteral("VALOR_MULTA")), l.numero(QStringLiteral("MULTA")));
    t = substituirMoraDiaria(t, l.numero(QStringLiteral("MORA_DIARIA")), l.numero(QStringLiteral("PERCENTUAL_MORA_DIARIA")));
    t = substituirDesconto(t, l.numero(QStringLiteral("VALOR_DESCONTO")), l.numero(QStringLiteral("DESCONTO")));
    t = substituirDataDesconto(l.texto(QStringLiteral("DATA_DESCONTO")), t);
    t = substituirDataProtesto(l.texto(QStringLiteral("DATA_PROTESTO")), t);
    return t;
}

// Rebuilds the list in a fixed order: observation, sentences of the mode, updated-value sentences.
// The species is taken from the row first and may then be replaced by the mode.
Observacao MontaInstrucoes(hostdb::Session& s, TgbTitulo& b, const Registro& l, const ContextoBoleto& ctx) {
    Observacao o;
    // The component is shared by the titles of a run, so without this the lines of the previous
    // title would be printed on this one.
    b.Instrucoes.clear();
    b.GeraObsevacaoPadraoVariaveis = 0;
    const QString correspondente = l.texto(QStringLiteral("BANCO_CORRESPONDENTE")).trimmed();
    const bool b320 = correspondente == QLatin1String("320");
    const int banco = int(l.numero(QStringLiteral("CODIGO_BANCO")));

    // The account's own text is taken when its UTILIZA_OBSERVACAO_BOLETO is 1; otherwise, also
    // when the account has no row, DECODE falls through to the bank's text. The second column
    // becomes gerar and can be 1 only together with the account's text, as the bank's always comes
    // with 0.
    auto q = s.prepare(QStringLiteral(
        "SELECT /*PRG# 9070*/ "
        "  DECODE((SELECT NVL(C.UTILIZA_OBSERVACAO_BOLETO, 0) FROM KARVO_FIN.CONTA_CORRENTE C "
        "           WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE), 1, "
        "         (SELECT C.OBSERVACAO_BOLETO FROM KARVO_FIN.CONTA_CORRENTE C "
        "           WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE), "
        "         (SELECT B.OBSERVACAO_BOLETO FROM KARVO_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO)) OBSERVACAO_BOLETO, "
        "  DECODE((SELECT NVL(C.UTILIZA_OBSERVACAO_BOLETO, 0) FROM KARVO_FIN.CONTA_CORRENTE C "
        "           WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE), 1, "
        "         (SELECT NVL(C.GERAR_OBS_PADRAO_VARIAVEIS, 0) FROM KARVO_FIN.CONTA_CORRENTE C "
        "           WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE), 0) GERAR_OBS_PADRAO_VARIAVEIS "
        "  FROM DUAL"));
    q->bind(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), l[QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")]);
    // With a correspondent bank the text is that bank's, not the one of the title's own bank.
    q->bind(QStringLiteral("BANCO"), correspondente.isEmpty() ? l[QStringLiteral("CODIGO_BANCO")] : QVariant(correspondente));
    q->execute();
    if (q->next() && !data::isNullValue(q->value(0))) {
        const QString observacao = data::variantToString(q->value(0));
        const int gerar = int(data::variantToInt(q->value(1)));
        if (!b320) b.Instrucoes << QStringLiteral("  ");
        b.GeraObsevacaoPadraoVariaveis = gerar;
        o.texto = expandeObservacao(s, observacao, l, gerar, ctx.OpcaoValor, o);
        b.Instrucoes << o.texto;
        // From here the observation counts as present, even if its expansion came out blank; the
        // mode blocks below depend on this mark.
        o.usada = true;
        o.V_ObservacaoBoleto = observacao;
    }

    // Any other value, empty included, leaves the component's species as it stands.
    const QString especie = l.texto(QStringLiteral("ESPECIE_BOLETO")).trimmed();
    if (especie == QLatin1String("DM"))
        b.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        b.EspecieDocumento = edDuplicataMercantialIndicacao;

    const QString& modo = ctx.Metodo_Faturamento;
    const double valor = l.numero(QStringLiteral("VALOR"));
    const QString multa = l.texto(QStringLiteral("MULTA"));
    if (modo == QLatin1String("METODO_B") && l.numero(QStringLiteral("EMPRESA_LOCAL")) == 1) {
        b.Instrucoes << QStringLiteral("  ");
        if (!ctx.BotaoImpressao) {
            // The limit itself belongs to the longer term: 300.00 gives 20 days, 300.01 gives 5.
            b.Instrucoes << (valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                         : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
            b.Instrucoes << QStringLiteral("  ");
        }
        b.Instrucoes << QStringLiteral("C.N.P.J./CEDENTE - ") + ctx.DadosCedente.texto(QStringLiteral("CGC"));
        b.Instrucoes << QStringLiteral("  ");
        // These two blanks stand in for the blank and the observation added above, so the client
        // line keeps its place: without the print button it is the eighth, the last one
        // LinhasInstrucao takes from the list. With correspondent 320 the observation comes
        // without its blank, and the client line moves up by one.
        if (!o.usada) b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        b.Instrucoes << QStringLiteral("(") + l.texto(QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE")) +
                            QStringLiteral(") (NF: ") + data::floatToStr(l.numero(QStringLiteral("NOTA_SAIDA"))) +
                            QStringLiteral(")");
    } else if (modo == QLatin1String("METODO_E") && !o.usada && (banco == 453 || !b320)) {
        // Reached only when no observation was configured, so these sentences take its place.
        // Correspondent 320 keeps a title out of this block unless its bank is 453.
        b.EspecieDocumento = edFatura;
        if (banco == 453) {
            // With OpcaoValor 2 the value already includes the fine, as the closing sentences
            // below tell the payer, so this one is left out.
            if (ctx.OpcaoValor != 2) b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
            b.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (ctx.BotaoImpressao) {
            b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
            if (o.ObservacaoDiasProtesto == 0) b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
        } else {
            // Bank 1 skips the fine and payment-order sentences and gets just the protest one.
            if (banco != 1) {
                if (ctx.OpcaoValor != 2)
                    b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
                b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
            }
            if (o.ObservacaoDiasProtesto == 0) b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
        }
    } else if (modo == QLatin1String("METODO_H") && banco == 107) {
        b.EspecieDocumento = edFatura;
        if (ctx.OpcaoValor != 2)
            b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + milhar(valor * l.numero(QStringLiteral("MULTA"))) +
                                QStringLiteral(" diários, referentes a mora.");
        b.Instrucoes << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // Stands outside the mode blocks, so it applies in every mode and also after a configured
    // observation.
    if (ctx.OpcaoValor == 2) {
        b.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        b.Instrucoes << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
    return o;
}

// Both paths return exactly eight entries, padded with empty strings. The observation "Cobrar
// juros. Protestar." gives "Cobrar juros.", "Protestar." and six empty entries, and instrucoes is
// then ignored.
QStringList LinhasInstrucao(const QString& observacao, const QStringList& instrucoes) {
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString t = observacao;
        // Line breaks go first, so that a sentence typed over two lines is still one entry; the
        // full stop is the only separator.
        t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (int i = 0; i < 8; ++i) {
            const int ponto = t.indexOf(QLatin1Char('.'));
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            // The full stop stays with its sentence. The limit of 70 is applied after trimming, so
            // leading blanks do not use it up.
            linhas << t.left(ponto + 1).trimmed().left(70);
            t.remove(0, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8; ++i) linhas << (i < instrucoes.size() ? instrucoes.at(i).left(70) : QString());
    return linhas;
}

}  // namespace receivables::slips
