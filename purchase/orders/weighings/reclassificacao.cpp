#include "purchase/orders/weighings/reclassificacao.h"

#include "purchase/orders/weighings/gerador_pesagens.h"

#include <hostdb/hostdb.h>

#include <stdexcept>

namespace purchase {

void confirmaReclassificacao(hostdb::Session& s, const QVariant& lote, const QVariant& empresa,
                             const std::vector<PesagemReclassificada>& linhas, bool banda, bool encerra) {
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        for (const PesagemReclassificada& l : linhas) {
            const QVariant classe = classificacaoPesagem(s, empresa, l.especie, l.pesoTotal);
            if (classe.isNull())
                throw std::runtime_error(
                    mensagemClassificacaoNaoLocalizada(l.descricaoEspecie.toString(), l.pesoTotal, empresa).toStdString());
            const QVariant tipB = banda ? l.tipificacaoB : QVariant();
            const QVariant qualB = banda ? l.qualidadeB : QVariant();
            s.execute("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
            try {
                s.execute(
                    "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :C, ID_QUALIDADE_CARCACA = :QA, "
                    "ID_TIPIFICACAO_GADO = :TA, ID_ESPECIE_GADO = :E, ID_TIPIFICACAO_GADO_B = :TB, "
                    "ID_QUALIDADE_CARCACA_B = :QB, MODIFICADO = 1 WHERE ID_CARCACA_PESAGEM = :ID",
                    {{"C", classe}, {"QA", l.qualidadeA}, {"TA", l.tipificacaoA}, {"E", l.especie}, {"TB", tipB},
                     {"QB", qualB}, {"ID", l.id}});
                s.execute(
                    "UPDATE KARVO_PEC.REGISTRO_ABATE SET id_especie = :E, id_qualidade = :QA, id_qualidade_b = :QB, "
                    "id_tipificacao = :TA, id_tipificacao_b = :TB WHERE ID_CARCACA_PESAGEM = :ID",
                    {{"E", l.especie}, {"QA", l.qualidadeA}, {"QB", qualB}, {"TA", l.tipificacaoA}, {"TB", tipB},
                     {"ID", l.id}});
            } catch (...) {
                s.execute("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
                throw;
            }
            s.execute("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
        }
        const hostdb::Params p{{"id_lote_abate", lote}, {"codigo_empresa", empresa}};
        s.execute(encerra ? "BEGIN KARVO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO(:id_lote_abate, "
                            ":codigo_empresa); KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM(:id_lote_abate, "
                            ":codigo_empresa); KARVO_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM(:id_lote_abate, "
                            ":codigo_empresa); END;"
                          : "BEGIN KARVO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO(:id_lote_abate, "
                            ":codigo_empresa); KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM(:id_lote_abate, "
                            ":codigo_empresa); END;",
                  p);
        if (propria) s.commit();
    } catch (...) {
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

void encerraLote(hostdb::Session& s, const QVariant& lote, const QVariant& empresa) {
    s.execute(
        "BEGIN KARVO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO(:id_lote_abate, :codigo_empresa); "
        "KARVO_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM(:id_lote_abate, :codigo_empresa); COMMIT; END;",
        {{"id_lote_abate", lote}, {"codigo_empresa", empresa}});
}

namespace {

QVariant parametro(hostdb::Session& s, const char* coluna, const QVariant& empresa) {
    return s.scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(coluna),
                    {{"E", empresa}});
}

}  // namespace

MortosLote mortosLote(hostdb::Session& s, const QVariant& lote, const QVariant& empresa) {
    MortosLote m;
    const QVariant viagem = parametro(s, "TIPIFICACAO_MORTOS", empresa);
    const QVariant sequestro = parametro(s, "TIPIFICACAO_SEQUESTRO", empresa);
    m.pesadas = s.scalar("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt();
    auto conta = [&](const QVariant& tip, int& n, double& peso) {
        n = s.scalar("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ID_TIPIFICACAO_GADO = :T",
                     {{"L", lote}, {"T", tip}})
                .toInt();
        peso = s.scalar("SELECT NVL(SUM(NVL(PESO1, 0) + NVL(PESO2, 0)), 0) FROM KARVO_PEC.CARCACA_PESAGEM "
                        "WHERE ID_LOTE_ABATE = :L AND ID_TIPIFICACAO_GADO = :T",
                        {{"L", lote}, {"T", tip}})
                   .toDouble();
    };
    conta(viagem, m.mortosViagem, m.pesoMortosViagem);
    conta(sequestro, m.mortosSequestro, m.pesoMortosSequestro);
    m.quantidadeMortoCurrais =
        s.scalar("SELECT NVL(SUM(quantidade_morto), 0) FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L",
                 {{"L", lote}})
            .toInt();
    return m;
}

QString validaMortos(hostdb::Session& s, const QVariant& lote, const QVariant& empresa, int viagem, int sequestro,
                     int pesadas) {
    const QVariant tipViagem = parametro(s, "TIPIFICACAO_MORTOS", empresa);
    const QVariant tipSequestro = parametro(s, "TIPIFICACAO_SEQUESTRO", empresa);
    if (tipViagem.isNull() || tipViagem.toDouble() == 0)
        return QString::fromUtf8("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros "
                                 "de Compra Gado! Verifique!");
    if (tipSequestro.isNull() || tipSequestro.toDouble() == 0)
        return QString::fromUtf8("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos "
                                 "Parametros de Compra Gado! Verifique!");
    const MortosLote m = mortosLote(s, lote, empresa);
    if (sequestro != m.mortosSequestro)
        return QString::fromUtf8("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
                                 "cadastradas para este Lote! Verifique!");
    if (viagem != m.mortosViagem)
        return QString::fromUtf8("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
                                 "cadastradas para este Lote! Verifique!");
    const int recebida =
        s.scalar("SELECT NVL(SUM(NVL(quantidade_morto, 0) + NVL(quantidade, 0)), 0) FROM KARVO_PEC.LOTE_ABATE_CURRAL "
                 "WHERE ID_LOTE_ABATE = :L",
                 {{"L", lote}})
            .toInt();
    if (recebida < pesadas)
        return QString::fromUtf8("\"Operação não permitida! Quantidade de animais Pesadas(") + QString::number(pesadas) +
               QString::fromUtf8(") ultrapassou a quantidade Recebida(") + QString::number(recebida) +
               QString::fromUtf8(")!");
    return {};
}

}  // namespace purchase
