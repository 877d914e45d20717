// KARVO_PEC.PKG_FRETE_CTRC: the titles of a road freight bill, its
// cancellation, the undoing of its titles and the bills generated from the
// notes of a shipment.
#include "package_args.h"
#include "registro.h"

#include <QMap>
#include <QStringList>

#include <cmath>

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


double centavos(double x) { return std::nearbyint(x * 100.0) / 100.0; }
double gramas(double x) { return std::nearbyint(x * 1000.0) / 1000.0; }

// GERAR_FRETE(sequencial_romaneio, id_entidade_remetente, id_preco_frete,
// id_natureza_carga, quem_paga, observacao, sequencial_transportadora,
// considerar_peso, valor_frete, peso_nota, tipo_frete).
// One pending bill ('P') per recipient among the notes of selection list 1
// that belong to the shipment and are neither cancelled ('C') nor denied
// ('R'), in the order of their first note. Each bill carries the passed
// sender, price (0: none), cargo nature, payer, observation, carrier and
// freight type (TIPO_PRECO), the shipment's vehicle, its notes as
// transported own notes (FRETE_CTRC_NOTA) and their numbers in
// NOTAS_MANIFESTO, separated by commas. Weight: considerar_peso shared by
// the notes' weight over peso_nota (evenly when that is 0), the last bill
// taking what rounding left. Value: with the company's automatic freight
// valor_frete is the shipment's total, shared like the weight; otherwise it
// is the value per tonne of each bill's weight. The price's toll is added to
// each bill. Numbers follow the highest of the company (CONTROLA_CTRC_EMPRESA
// 1) or of every company. Collection and delivery cities: the city of the
// sender's and of the recipient's client postal code, else the city of the
// entity's name and UF; a party without one stops everything (ORA-20013).
// No commit: the caller's block commits.
QVariant gerarFrete(CallContext& ctx) {
    Session& s = ctx.session;
    const QVariant romaneio = packages::numberArg(ctx.arg(0));
    const QVariant remetente = packages::numberArg(ctx.arg(1));
    QVariant preco = packages::numberArg(ctx.arg(2));
    if (!preco.isNull() && preco.toLongLong() == 0) preco = QVariant();
    const QVariant natureza = packages::numberArg(ctx.arg(3));
    const QVariant quemPaga = packages::numberArg(ctx.arg(4));
    const QString observacao = packages::textArg(ctx.arg(5));
    const QVariant transportadora = packages::numberArg(ctx.arg(6));
    const double considerarPeso = packages::numberArg(ctx.arg(7)).toDouble();
    const double valorFrete = packages::numberArg(ctx.arg(8)).toDouble();
    const double pesoNota = packages::numberArg(ctx.arg(9)).toDouble();
    const QVariant tipoFrete = packages::numberArg(ctx.arg(10));

    if (transportadora.isNull() || transportadora.toLongLong() == 0)
        raiseApplicationError(20010, QStringLiteral("GERAR_FRETE: transportadora não informada"));
    if (remetente.isNull() || remetente.toLongLong() == 0)
        raiseApplicationError(20010, QStringLiteral("GERAR_FRETE: remetente não informado"));
    if (natureza.isNull() || natureza.toLongLong() == 0)
        raiseApplicationError(20010, QStringLiteral("GERAR_FRETE: natureza da carga não informada"));

    auto rq = s.prepare(QStringLiteral(
        "SELECT R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.UF_PLACA, R.MARCA_VEICULO, R.CODIGO_MOTORISTA, "
        "NVL(P.CALCULA_FRETE_AUTOMATICO, 0), NVL(P.CONTROLA_CTRC_EMPRESA, 0), P.SERIE_CTRC "
        "FROM KARVO_VEN.ROMANEIO R LEFT JOIN KARVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "WHERE R.SEQUENCIAL_ROMANEIO = :R"));
    rq->bind(QStringLiteral("R"), romaneio);
    rq->execute();
    if (!rq->next())
        raiseApplicationError(20011, QStringLiteral("GERAR_FRETE: romaneio %1 não existe").arg(romaneio.toString()));
    const QVariant empresa = rq->value(0), placa = rq->value(1), ufPlaca = rq->value(2), marca = rq->value(3),
                   motorista = rq->value(4), serie = rq->value(7);
    const bool automatico = rq->value(5).toInt() != 0, porEmpresa = rq->value(6).toInt() != 0;

    // The city of a party: its client's postal code, else its own city name.
    auto cidade = [&](const QVariant& entidade) {
        QVariant c = s.scalar(QStringLiteral(
                                  "SELECT MIN(CE.CODIGO_CIDADE) FROM KARVO_FIN.CLIENTE CL JOIN KARVO_FIN.CEP CE ON CE.CEP = CL.CEP "
                                  "WHERE CL.ID_ENTIDADE = :E"),
                              {{QStringLiteral("E"), entidade}});
        if (c.isNull())
            c = s.scalar(QStringLiteral("SELECT MIN(C.CODIGO_CIDADE) FROM KARVO_VEN.ENTIDADE E JOIN KARVO_FIN.CIDADE C "
                                        "ON UPPER(C.NOME) = UPPER(E.CIDADE) AND C.UF = E.UF WHERE E.ID_ENTIDADE = :E"),
                         {{QStringLiteral("E"), entidade}});
        if (c.isNull())
            raiseApplicationError(20013, QStringLiteral("GERAR_FRETE: entidade %1 sem cidade cadastrada").arg(entidade.toString()));
        return c;
    };
    const QVariant cidadeColeta = cidade(remetente);

    struct Nota {
        QVariant seq, numero, serie, emissao, valor, volumes;
        double peso = 0;
    };
    struct Frete {
        QVariant destinatario;
        QList<Nota> notas;
        double peso = 0;
    };
    QList<Frete> fretes;
    QMap<qlonglong, int> porDestinatario;
    auto nq = s.prepare(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, N.QUANTIDADE_VOLUMES, "
        "CL.ID_ENTIDADE, (SELECT NVL(SUM(I.PESO), 0) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
        "FROM KARVO_MAT.NOTA_SAIDA N LEFT JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "WHERE N.SEQUENCIAL_ROMANEIO = :R AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') "
        "AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1) "
        "ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
    nq->bind(QStringLiteral("R"), romaneio);
    nq->execute();
    while (nq->next()) {
        const QVariant destinatario = nq->value(6);
        if (destinatario.isNull())
            raiseApplicationError(20013, QStringLiteral("GERAR_FRETE: nota %1 sem cliente cadastrado").arg(nq->value(1).toString()));
        auto it = porDestinatario.find(destinatario.toLongLong());
        if (it == porDestinatario.end()) {
            it = porDestinatario.insert(destinatario.toLongLong(), int(fretes.size()));
            fretes.append(Frete{destinatario, {}, 0});
        }
        Nota n{nq->value(0), nq->value(1), nq->value(2), nq->value(3), nq->value(4), nq->value(5), nq->value(7).toDouble()};
        fretes[*it].notas.append(n);
        fretes[*it].peso += n.peso;
    }
    if (fretes.isEmpty())
        raiseApplicationError(20012, QStringLiteral("GERAR_FRETE: nenhuma nota válida do romaneio selecionada"));

    const double pedagio = preco.isNull() ? 0.0
                                          : s.scalar(QStringLiteral("SELECT NVL(VALOR_PEDAGIO, 0) FROM KARVO_PEC.PRECO_FRETE "
                                                                    "WHERE ID_PRECO_FRETE = :P"),
                                                     {{QStringLiteral("P"), preco}})
                                                .toDouble();
    qlonglong numero =
        porEmpresa ? s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E"),
                              {{QStringLiteral("E"), empresa}})
                         .toLongLong()
                   : s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) FROM KARVO_PEC.FRETE_CTRC")).toLongLong();

    double pesoRestante = considerarPeso, valorRestante = valorFrete;
    for (int f = 0; f < fretes.size(); ++f) {
        const Frete& fr = fretes[f];
        const bool ultimo = f == fretes.size() - 1;
        const double parte = pesoNota > 0 ? fr.peso / pesoNota : 1.0 / fretes.size();
        const double peso = ultimo ? gramas(pesoRestante) : gramas(considerarPeso * parte);
        pesoRestante -= peso;
        double subtotal;
        if (automatico) {
            subtotal = ultimo ? centavos(valorRestante) : centavos(valorFrete * parte);
            valorRestante -= subtotal;
        } else {
            subtotal = centavos(peso / 1000.0 * valorFrete);
        }
        const double total = centavos(subtotal + pedagio);
        QStringList numeros;
        double totalNotas = 0, volumes = 0;
        for (const Nota& n : fr.notas) {
            numeros << n.numero.toString();
            totalNotas += n.valor.toDouble();
            volumes += n.volumes.toDouble();
        }
        const QVariant id = s.scalar(QStringLiteral("SELECT KARVO_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL"));
        ++numero;
        s.execute(
            QStringLiteral(
                "INSERT INTO KARVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, NUMERO_CTRC, SERIE, CODIGO_EMPRESA, DATA_EMISSAO, QUEMPAGA, "
                "TIPO_PRECO, SITUACAO, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, PLACA, UF_PLACA, MARCA_VEICULO, "
                "TRANSPORTADORA, CODIGO_MOTORISTA, PESO_FRETE, ID_PRECO_FRETE, VALOR_SUBTOTAL, VALOR_PEDAGIO, BASE_CALCULO, "
                "VALOR_TOTAL, ID_NATUREZA_CARGA, QTDE_VOLUMES, PESO_FATURA, TOTAL_FATURA, UNIDADE_MEDIDA, SEQUENCIAL_NOTA_SAIDA, "
                "NOTA_SAIDA_TRANSPORTADA, NOTA_PROPRIA, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, OBSERVACAO, NOTAS_MANIFESTO, "
                "USUARIO_INCLUSAO) VALUES (:ID, :NUM, :SERIE, :EMP, TRUNC(SYSDATE), :QP, :TIPO, 'P', :REM, :DEST, :PLACA, :UF, "
                ":MARCA, :TRANSP, :MOT, :PESO, :PRECO, :SUB, :PED, :TOTAL, :TOTAL, :NAT, :VOL, :PFAT, :TFAT, 1, :NOTA, :NNOTA, 1, "
                ":COLETA, :ENTREGA, :OBS, :NOTAS, USER)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("NUM"), numero},
             {QStringLiteral("SERIE"), serie},
             {QStringLiteral("EMP"), empresa},
             {QStringLiteral("QP"), quemPaga},
             {QStringLiteral("TIPO"), tipoFrete},
             {QStringLiteral("REM"), remetente},
             {QStringLiteral("DEST"), fr.destinatario},
             {QStringLiteral("PLACA"), placa},
             {QStringLiteral("UF"), ufPlaca},
             {QStringLiteral("MARCA"), marca},
             {QStringLiteral("TRANSP"), transportadora},
             {QStringLiteral("MOT"), motorista},
             {QStringLiteral("PESO"), peso},
             {QStringLiteral("PRECO"), preco},
             {QStringLiteral("SUB"), subtotal},
             {QStringLiteral("PED"), pedagio},
             {QStringLiteral("TOTAL"), total},
             {QStringLiteral("NAT"), natureza},
             {QStringLiteral("VOL"), volumes},
             {QStringLiteral("PFAT"), gramas(fr.peso)},
             {QStringLiteral("TFAT"), centavos(totalNotas)},
             {QStringLiteral("NOTA"), fr.notas.first().seq},
             {QStringLiteral("NNOTA"), fr.notas.first().numero},
             {QStringLiteral("COLETA"), cidadeColeta},
             {QStringLiteral("ENTREGA"), cidade(fr.destinatario)},
             {QStringLiteral("OBS"), observacao.isEmpty() ? QVariant() : QVariant(observacao)},
             {QStringLiteral("NOTAS"), numeros.join(QLatin1Char(','))}});
        for (const Nota& n : fr.notas)
            s.execute(QStringLiteral("INSERT INTO KARVO_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, "
                                     "SEQUENCIAL_NOTA_SAIDA, NOTA_FISCAL_PROPRIA, MODELO_NF, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, "
                                     "VALOR_TOTAL_NF) VALUES (KARVO_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :ID, :SEQ, 1, '55', :SERIE, "
                                     ":NUM, :EMI, :VAL)"),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("SEQ"), n.seq},
                       {QStringLiteral("SERIE"), n.serie},
                       {QStringLiteral("NUM"), n.numero},
                       {QStringLiteral("EMI"), n.emissao},
                       {QStringLiteral("VAL"), n.valor}});
    }
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgFreteCtrc() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.GERA_NOTA"), false, 10, 10, {}, geraNota},
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.CANCELA_FRETE"), false, 1, 1, {}, cancelaFrete},
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA"), false, 1, 1, {}, desfazerNota},
        {QStringLiteral("KARVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE"), false, 11, 11, {}, gerarFrete},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
