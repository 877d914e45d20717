// The demo's Ravex company (2020, API 2020) pointed at the loopback fake, the
// frame that keeps the lines it logged, and readers of the ids and log rows.
#pragma once

#include "integrations/monitoring/monitoramento_viagens.h"
#include "integrations/monitoring_ravex/ravex.h"

#include "integrations/conexao.h"
#include "tests/fakes/ravex.h"
#include "tests/integrations/monitoring/frame_gravado.h"
#include "tests/support/demo_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <memory>
#include <vector>

namespace ravex_teste {

using integracao::monitoramento::kDestaque;
using integracao::monitoramento::kPreto;
using integracao::monitoramento::kVerde;
using integracao::monitoramento::kVermelho;

using monitoramento_teste::Frame;
using monitoramento_teste::Linha;

// One log row with the name of its resource, since the tests of this fixture can log under
// several.
struct Log {
    QString recurso, identificador, chave, situacao, envio, retorno;
};

// Base of the Ravex tests. The fake is a member, so it is already running when SetUp() asks for
// its address, and each test has its own.
class RavexTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // A quarter of a second, so that a reply that does not come fails the call quickly.
        s.setValue(integracao::kTimeoutSetting, 250);
        s.sync();
        aponta(ravex.baseUrl().toString());
        integracao::monitoramento::ravex::instala();
    }

    void aponta(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 2020", {{"u", url}});
    }
    // The defaults are the demo shipment whose ids idsViagem() reads. Company and shipment are set
    // before FormShow(), which works from them.
    std::unique_ptr<Frame> tela(int empresa = 2020, double romaneio = 202001) {
        auto f = std::make_unique<Frame>(*session);
        f->vCodigoEmpresa = empresa;
        f->vSequencialRomaneio = romaneio;
        f->FormShow();
        return f;
    }
    QVariant valor(const QString& sql, const hostdb::Params& p = {}) { return scalar(sql, p); }
    // Rows of all resources and keys, oldest first; a test tells them apart by recurso and chave.
    std::vector<Log> logs() {
        std::vector<Log> v;
        auto q = session->prepare(
            "SELECT R.NOME_RECURSO, L.IDENTIFICADOR, L.CHAVE, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO "
            "  FROM KARVO_MAT.INTEGRACAO_LOG L "
            "  JOIN KARVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
            " ORDER BY L.ID_INTEGRACAO_LOG");
        q->execute();
        while (q->next())
            v.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString(), q->value(4).toString(), q->value(5).toString()});
        return v;
    }
    // The ids of the demo shipment: trip, deliveries, notes, note items.
    QStringList idsViagem() {
        // The positions are fixed: 0 the trip, 1 and 2 the deliveries, 3 and 4 the notes, 5 to 7
        // the note items. An id not yet stored is an empty string and keeps its place.
        QStringList v;
        v << valor("SELECT ID_VIAGEM_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 202001")
                 .toString();
        for (const char* sql :
             {"SELECT ID_ENTREGA_MONITORAMENTO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (202001, 202002) "
              "ORDER BY SEQUENCIAL_PEDIDO",
              "SELECT ID_INTEGRACAO_MONITORAMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (202001, 202002) "
              "ORDER BY ID_NOTA_FISCAL",
              "SELECT ID_INTEGRACAO_MONITORAMENTO FROM KARVO_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA IN (202001, 202002, "
              "202003) ORDER BY ID_ITEM_NOTA"}) {
            auto q = session->prepare(QString::fromLatin1(sql));
            q->execute();
            while (q->next()) v << q->value(0).toString();
        }
        return v;
    }
    // A body that is not a JSON object gives an empty object, so a test sees missing members and
    // no exception.
    static QJsonObject corpo(const fakes::RecordedRequest& r) { return QJsonDocument::fromJson(r.body).object(); }
    static QStringList membros(const fakes::RecordedRequest& r) {
        // In the order they were written.
        QStringList v;
        // The parsed object lists its keys sorted by name, so the order written is recovered from
        // the raw text. For {"b":1,"a":2} the keys come as a, b, found at 7 and 1, and sorting by
        // position gives b, a. Members of the outer object alone are listed.
        const QString texto = QString::fromUtf8(r.body);
        const QJsonObject o = corpo(r);
        std::vector<std::pair<qsizetype, QString>> pos;
        // The search includes the closing quote and the colon, so a name is not confused with a
        // longer one or with a value. It expects compact JSON, without a space before the colon.
        for (const QString& k : o.keys()) pos.push_back({texto.indexOf(u'"' + k + QStringLiteral("\":")), k});
        std::sort(pos.begin(), pos.end());
        for (const auto& [p, k] : pos) v << k;
        return v;
    }

    fakes::Ravex ravex;
};

}  // namespace ravex_teste
