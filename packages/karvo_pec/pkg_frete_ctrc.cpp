// KARVO_PEC.PKG_FRETE_CTRC: the titles of a road freight bill, its
// cancellation and the undoing of its titles.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant idArg(CallContext& ctx) {
    const QVariant id = packages::numberArg(ctx.arg(0));
    if (id.isNull()) raiseApplicationError(20001, QStringLiteral("PKG_FRETE_CTRC: frete não informado"));
    const int existe = ctx.session
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID"),
                                   {{QStringLiteral("ID"), id}})
                           .toInt();
    if (existe == 0) raiseApplicationError(20002, QStringLiteral("PKG_FRETE_CTRC: frete %1 não existe").arg(id.toString()));
    return id;
}

// A "0" (or empty) argument means the side was not asked for.
bool preenchido(const QVariant& v) {
    if (v.isNull()) return false;
    const QString t = v.toString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// GERA_NOTA(id, objeto_custo_pagar, observacao, vencimento_pagar,
// objeto_custo_receber, especie_cobranca_receber, vencimento_receber,
// observacao_receber, empenho_receber, empenho_pagar).
// Payable side, when a commitment or a cost object is given (a Null cost
// object counts as given without one): a payable title of the bill's value
// to the entity of the company's FORNECEDOR_TITULO_FRETE, due on
// vencimento_pagar. Receivable side, when a charge species is given: a
// receivable title of the bill's value to the paying party (the sender when
// QUEMPAGA is 0, else the recipient), due on vencimento_receber. A bill that
// holds titles already gets no new ones of that side. Both are linked from
// the bill (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_RECEBER). No commit.
QVariant geraNota(CallContext& ctx) {
    const QVariant id = idArg(ctx);
    auto q = ctx.session.prepare(QStringLiteral(
        "SELECT F.CODIGO_EMPRESA, F.NUMERO_CTRC, F.VALOR_TOTAL, F.DATA_EMISSAO, F.QUEMPAGA, "
        "F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO, F.SEQUENCIAL_TITULO_PAGAR, F.SEQUENCIAL_TITULO_RECEBER, "
        "FO.ID_ENTIDADE "
        "FROM KARVO_PEC.FRETE_CTRC F, KARVO_VEN.PARAMETROS P, KARVO_MAT.FORNECEDOR FO "
        "WHERE F.ID_FRETE_CTRC = :ID AND P.CODIGO_EMPRESA (+) = F.CODIGO_EMPRESA "
        "AND FO.CODIGO_FORNECEDOR (+) = P.FORNECEDOR_TITULO_FRETE"));
    q->bind(QStringLiteral("ID"), id);
    q->execute();
    q->next();
    const QVariant empresa = q->value(0), numero = q->value(1), valor = q->value(2), emissao = q->value(3);
    const QVariant pagador = q->value(4).toInt() == 0 ? q->value(5) : q->value(6);
    const bool temPagar = !q->value(7).isNull(), temReceber = !q->value(8).isNull();
    const QVariant fornecedor = q->value(9);

    const bool pagar = ctx.arg(1).isNull() || preenchido(ctx.arg(1)) || preenchido(ctx.arg(9));
    if (pagar && !temPagar) {
        if (fornecedor.isNull())
            raiseApplicationError(20003, QStringLiteral("Fornecedor Nota/Título não Configurado!"));
        const QVariant seq = ctx.session.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"));
        ctx.session.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "ID_ENTIDADE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_OBJETO_CUSTO, OBSERVACAO, ORIGEM, "
                           "USUARIO_CRIACAO) VALUES (:S, :E, :N, :F, TRUNC(:D), TRUNC(:V), :VALOR, :OC, :OBS, 'F', USER)"),
            {{QStringLiteral("S"), seq}, {QStringLiteral("E"), empresa}, {QStringLiteral("N"), QStringLiteral("CTRC %1").arg(numero.toString())},
             {QStringLiteral("F"), fornecedor}, {QStringLiteral("D"), emissao}, {QStringLiteral("V"), ctx.arg(3)},
             {QStringLiteral("VALOR"), valor}, {QStringLiteral("OC"), packages::numberArg(ctx.arg(1))},
             {QStringLiteral("OBS"), packages::textArg(ctx.arg(2))}});
        ctx.session.execute(QStringLiteral("UPDATE KARVO_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_PAGAR = :S WHERE ID_FRETE_CTRC = :ID"),
                            {{QStringLiteral("S"), seq}, {QStringLiteral("ID"), id}});
    }
    if (preenchido(ctx.arg(5)) && !temReceber) {
        const QVariant cliente = ctx.session.scalar(
            QStringLiteral("SELECT CODIGO_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :P"), {{QStringLiteral("P"), pagador}});
        const QVariant seq = ctx.session.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
        ctx.session.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_EMPENHO, OBSERVACAO, ORIGEM) "
                           "VALUES (:S, :E, :C, :ESP, :N, TRUNC(:D), TRUNC(:V), :VALOR, :EMP, :OBS, 'F')"),
            {{QStringLiteral("S"), seq}, {QStringLiteral("E"), empresa}, {QStringLiteral("C"), cliente},
             {QStringLiteral("ESP"), packages::numberArg(ctx.arg(5))}, {QStringLiteral("N"), QStringLiteral("CTRC %1").arg(numero.toString())},
             {QStringLiteral("D"), emissao}, {QStringLiteral("V"), ctx.arg(6)}, {QStringLiteral("VALOR"), valor},
             {QStringLiteral("EMP"), packages::numberArg(ctx.arg(8))}, {QStringLiteral("OBS"), packages::textArg(ctx.arg(7))}});
        ctx.session.execute(QStringLiteral("UPDATE KARVO_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_RECEBER = :S WHERE ID_FRETE_CTRC = :ID"),
                            {{QStringLiteral("S"), seq}, {QStringLiteral("ID"), id}});
    }
    return {};
}

// CANCELA_FRETE(id): the bill becomes 'C', cancelled by the session's user.
QVariant cancelaFrete(CallContext& ctx) {
    const QVariant id = idArg(ctx);
    ctx.session.execute(QStringLiteral("UPDATE KARVO_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER "
                                       "WHERE ID_FRETE_CTRC = :ID"),
                        {{QStringLiteral("ID"), id}});
    return {};
}

// DESFAZER_NOTA(id): removes the titles GERA_NOTA made and clears the links;
// refuses, changing nothing, when one of them is paid (DATA_BAIXA set).
QVariant desfazerNota(CallContext& ctx) {
    const QVariant id = idArg(ctx);
    const Params p{{QStringLiteral("ID"), id}};
    const int baixados = ctx.session
                             .scalar(QStringLiteral(
                                         "SELECT (SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR T, KARVO_PEC.FRETE_CTRC F "
                                         "WHERE F.ID_FRETE_CTRC = :ID AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
                                         "AND T.DATA_BAIXA IS NOT NULL) + "
                                         "(SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T, KARVO_PEC.FRETE_CTRC F "
                                         "WHERE F.ID_FRETE_CTRC = :ID AND T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER "
                                         "AND T.DATA_BAIXA IS NOT NULL) FROM DUAL"),
                                     p)
                             .toInt();
    if (baixados > 0)
        raiseApplicationError(20004, QStringLiteral("O frete possui título baixado. Estorne a baixa antes de desfazer."));
    ctx.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                       "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)"),
                        p);
    ctx.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                                       "(SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)"),
                        p);
    ctx.session.execute(QStringLiteral("UPDATE KARVO_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_PAGAR = NULL, "
                                       "SEQUENCIAL_TITULO_RECEBER = NULL WHERE ID_FRETE_CTRC = :ID"),
                        p);
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgFreteCtrc() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.GERA_NOTA"), false, 10, 10, {}, geraNota},
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.CANCELA_FRETE"), false, 1, 1, {}, cancelaFrete},
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA"), false, 1, 1, {}, desfazerNota},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
