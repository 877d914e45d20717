// The component console's NF-e lot: 50 notes of 20 items each written as TX2
// from their tag queries, converted, signed and sent to the fake authority
// answering at once, the receipt read and every protocol applied.
#include "edoc/nfe_componente/componente_nfe.h"
#include "edoc/tx2/montar_tx2_nfe.h"

#include "bench/bench_support.h"
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/certificado.h>
#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 20;

#define kColunas "SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, ESPECIE, SERIE, CODIGO_MODELO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, EMITENTE, TIPO_DOCUMENTO, ORIGEM, NATUREZA_OPERACAO, SENHA_CHAVE_ACESSO, FINALIDADE_EMISSAO, IND_PAG, MOD_FRETE, EMIT_NOME, EMIT_FANTASIA, EMIT_CNPJ, EMIT_IE, EMIT_ENDERECO, EMIT_NUMERO, EMIT_BAIRRO, EMIT_CIDADE, EMIT_UF, EMIT_CEP, EMIT_FONE, EMIT_CODIGO_MUNICIPIO, DEST_NOME, DEST_CNPJ, DEST_IE, DEST_ENDERECO, DEST_NUMERO, DEST_BAIRRO, DEST_CIDADE, DEST_UF, DEST_CEP, DEST_FONE, DEST_CODIGO_MUNICIPIO, DEST_IND_IE, DEST_EMAIL, EMAIL_COBRANCA, ID_ENTIDADE_DEST, BASE_ICMS, VALOR_ICMS, BASE_ICMS_ST, VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_FRETE, VALOR_SEGURO, VALOR_DESCONTO, VALOR_OUTRAS, VALOR_IPI, VALOR_PIS, VALOR_COFINS, VALOR_TRIBUTOS, TRANSP_NOME, TRANSP_CNPJ, TRANSP_IE, TRANSP_ENDERECO, TRANSP_CIDADE, TRANSP_UF, TRANSP_PLACA, TRANSP_UF_PLACA, VOLUMES_QUANTIDADE, VOLUMES_ESPECIE, VOLUMES_MARCA, PESO_BRUTO, PESO_LIQUIDO, INFORMACOES_COMPLEMENTARES, FORMA_PGTO_SEFAZ"

// Copies of the demo note 110001 and its first item, each with its own key.
void preenche(hostdb::Session& s) {
    s.begin();
    for (int n = 1; n <= kNotas; ++n) {
        const int id = 200000 + n;
        const QString chave = QStringLiteral("5126121122233300018155001%1%2").arg(id, 9, 10, QLatin1Char('0')).arg(id, 10, 10, QLatin1Char('1'));
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "VALOR_TOTAL) VALUES (:id, 1, :id, '1', 'NFE', 3000)",
                  {{"id", id}});
        s.execute("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, "
                  "CHAVE_ACESSO_NFE, " kColunas ") SELECT :id, :id, :id, :c, " kColunas
                  " FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001",
                  {{"id", id}, {"c", chave}});
        for (int i = 1; i <= kItens; ++i) {
            s.execute("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                      "NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST_ICMS, TAG_ICMS, BASE_ICMS, "
                      "ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, ALIQUOTA_COFINS, "
                      "VALOR_COFINS) VALUES (:item, :id, :n, '8001', 'Alcatra bovina resfriada', '02013000', '6102', "
                      "'KG', 10, 15, 150, '000', '000', 150, 12, 18, '01', 1.65, 2.48, '01', 7.6, 11.40)",
                      {{"item", id * 100 + i}, {"id", id}, {"n", i}});
        }
        for (int p = 1; p <= 3; ++p)
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
                      "NUMERO_TITULO, DATA_VENCIMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, 1, 1000, :nt, SYSDATE + :d, :id)",
                      {{"t", id * 10 + p}, {"nt", QStringLiteral("%1/%2").arg(id).arg(p)}, {"d", 30 * p}, {"id", id}});
    }
    s.commit();
}

// The component with the time of each of its steps.
class Cronometrado : public edoc::nfe::ComponenteNFe {
public:
    explicit Cronometrado(edoc::nfe::ComponenteNFe& c) : c_(c) {}
    QString ConverterLoteParaXml(const QString& tx2, const QString& v) override {
        return mede(converter, [&] { return c_.ConverterLoteParaXml(tx2, v); });
    }
    QString AssinarNota(const QString& xml) override { return mede(assinar, [&] { return c_.AssinarNota(xml); }); }
    QString EnviarNF(const QString& l, const QString& xml) override { return mede(enviar, [&] { return c_.EnviarNF(l, xml); }); }
    QString ConsultarRecibo(const QString& r) override { return mede(recibo, [&] { return c_.ConsultarRecibo(r); }); }
    QString DiretorioXmlDestinatario() const override { return c_.DiretorioXmlDestinatario(); }
    double converter = 0, assinar = 0, enviar = 0, recibo = 0;

private:
    template <class F>
    QString mede(double& total, F f) {
        QElapsedTimer t;
        t.start();
        QString r = f();
        total += double(t.nsecsElapsed()) / 1e6;
        return r;
    }
    edoc::nfe::ComponenteNFe& c_;
};

void BM_EnviaLoteNFe(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    preenche(*session);
    BenchDataModule module(session.get());

    fakes::SefazFalsa sefaz(dir.path());
    sefaz.escreveIni(dir.filePath("nfeConfig.ini"), "MT", {"NFeAutorizacao4", "NFeRetAutorizacao4"}, 20000);
    dfe::TspdNFe spd;
    spd.LoadConfig(dir.filePath("nfeConfig.ini"));
    spd.UF = QStringLiteral("MT");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    dfe::criaPkcs12Autoassinado(dir.filePath("a1.pfx"), "bench", "Frigorifico Vale Verde", agora.addDays(-1),
                                agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
    spd.CaminhoCertificado = dir.filePath("a1.pfx");
    spd.SenhaCertificado = QStringLiteral("bench");
    spd.DiretorioXmlDestinatario = dir.filePath("xml");
    edoc::nfe::ComponenteNFeDfe dfe(spd);
    Cronometrado componente(dfe);

    edoc::tx2::ConsoleTX2 ctx;
    ctx.rotuloAmbiente = QString::fromUtf8("Homologação");
    edoc::tx2::MontadorTX2NFe montador(ctx);
    long instrucoes = 0;
    double tx2ms = 0;
    edoc::nfe::ConsoleNFe console;
    console.montarTX2 = [&](double id) {
        QElapsedTimer t;
        t.start();
        TNFe nfe;
        nfe.id_nota = int(id);
        montador.montarTX2NFe(nfe);
        instrucoes += montador.instrucoes();
        tx2ms += double(t.nsecsElapsed()) / 1e6;
        return nfe.NFe;
    };
    console.modoAtual = [] { return edoc::nfe::FormaEmissao{1, QStringLiteral("NORMAL")}; };
    edoc::nfe::TransmissaoNFe transmissao(*session, componente, console);

    std::vector<edoc::nfe::NotaSelecionada> selecao;
    {
        auto q = session->prepare("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL "
                                  "WHERE ID_NOTA_FISCAL > 200000 ORDER BY ID_NOTA_FISCAL");
        q->execute();
        while (q->next()) {
            edoc::nfe::NotaSelecionada n;
            n.id_nota_fiscal = q->value(0).toDouble();
            n.numero_documento = q->value(1).toString();
            n.chave_acesso = q->value(2).toString();
            selecao.push_back(n);
        }
    }
    long envios = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL > 200000");
        instrucoes = 0;
        state.ResumeTiming();
        transmissao.enviarLoteNFe(selecao, false);
        ++envios;
    }
    const int autorizadas =
        session->scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > 200000 AND SITUACAO = 'A'").toInt();
    if (autorizadas != kNotas) state.SkipWithError("not every note authorised");
    state.counters["notes"] = autorizadas;
    const double n = double(std::max(1L, envios));
    state.counters["tx2_ms"] = tx2ms / n;
    state.counters["convert_ms"] = componente.converter / n;
    state.counters["sign_ms"] = componente.assinar / n;
    state.counters["send_ms"] = componente.enviar / n;
    state.counters["receipt_ms"] = componente.recibo / n;
    // The record's queries and store per note, and the engine's five writes.
    state.counters["statements_per_note"] = double(instrucoes) / kNotas + 5;
}
BENCHMARK(BM_EnviaLoteNFe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
