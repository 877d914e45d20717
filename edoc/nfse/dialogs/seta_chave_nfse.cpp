/*
 * Takes a typed key and invoice number and writes them to the matching rejected rows of TspdNFSe,
 * which then count as sent. On OK the handler checks the fields, reads the municipality code,
 * opens or reuses its own connection and runs one UPDATE. The base filter's OK handler is called
 * last, and a failure before it leaves without reaching it.
 */
#include "edoc/nfse/dialogs/seta_chave_nfse.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QRegularExpression>
#include <QSettings>

#include <stdexcept>

namespace {

// The protocol text the component keeps for an RPS with a typed key:
// key_dd/mm/yyyy 00:00:00_1_municipality.
QString protocolo(const QString& chave, const QDate& hoje, const QString& municipio) {
    return chave + u'_' + hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00_1_") + municipio;
}

// Exactly seven digits are accepted after trimming; a missing entry reads as empty text and throws
// like a malformed one.
QString municipioConfigurado(const QString& dbPath) {
    const QString codigo = QSettings(hostdb::settingsPath(dbPath), QSettings::IniFormat)
                               .value(edoc::kMunicipioNFSeSetting)
                               .toString()
                               .trimmed();
    if (!QRegularExpression(QStringLiteral("^\\d{7}$")).match(codigo).hasMatch())
        throw std::runtime_error(QString::fromUtf8("Código do município da NFS-e não configurado (%1).")
                                     .arg(QLatin1String(edoc::kMunicipioNFSeSetting))
                                     .toStdString());
    return codigo;
}

}  // namespace

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* owner) : TFilter(owner) {
    setObjectName("F_eDocSetaChaveNFSe");
    setCaption("Informe Chave NFSe");
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    auto* explica = fw::label(corpo, "Label3",
                              "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
                              "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
                              "separadas por um hifen, por exemplo: ABCD-XYZW");
    explica->setWordWrap(true);
    g->addWidget(explica, 0, 0, 1, 2);
    auto* lChave = fw::label(corpo, "Label1", "Informe Chave Consultada na Prefeitura");
    edChave = new TEdit(corpo);
    edChave->setObjectName("edChave");
    lChave->setBuddy(edChave);
    auto* lNFSe = fw::label(corpo, "Label2", "NFSe");
    edNFSe = new TEdit(corpo);
    edNFSe->setObjectName("edNFSe");
    lNFSe->setBuddy(edNFSe);
    g->addWidget(lChave, 1, 0);
    g->addWidget(lNFSe, 1, 1);
    g->addWidget(edChave, 2, 0);
    g->addWidget(edNFSe, 2, 1);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(460, 190);
}

TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() = default;

void TF_eDocSetaChaveNFSe::B_OKClick(QObject* Sender) {
    const QString chave = edChave->Text();
    const QString nfse = edNFSe->Text();
    // Eight characters is the least: ABCDXYZW passes, and so does ABCD-XYZW with its hyphen. There
    // is no return after Abort(), so the code relies on it to leave the handler.
    if (chave.size() < 8 || nfse.isEmpty()) {
        ShowMessage("Informe a chave!");
        Abort();
    }
    hostdb::Session& principal = *TDatabase::FindDatabase("Data_Base")->Handle();
    // Read before the connection is opened, so a missing code stops the action with nothing
    // written.
    const QString municipio = municipioConfigurado(principal.path());
    if (!Database1) Database1 = principal.openSibling();
    // Taken once, so the protocol text and dtautorizacao carry the same day.
    const QDate hoje = hostdb::clock::today();
    // The typed number both selects the row by nrps and is stored as nnota. The test for REJEITADA
    // leaves notes in another situation untouched; after a success the row is ENVIADA, so the same
    // number entered again finds nothing unless another row is rejected.
    const int linhas = Database1->execute(
        QStringLiteral("UPDATE TspdNFSe SET nprotocolo = :protocolo, dtautorizacao = :hoje, nnota = :nfse, "
                       "codverificacao = '', situacao = 'ENVIADA' WHERE nrps = :nfse AND situacao = 'REJEITADA'"),
        {{QStringLiteral("protocolo"), protocolo(chave, hoje, municipio)},
         {QStringLiteral("hoje"), QDateTime(hoje, QTime(0, 0))},
         {QStringLiteral("nfse"), nfse}});
    // Zero changed rows is reported as a failure, and leaving here skips the base handler.
    if (linhas == 0) {
        MessageDlg(QString::fromUtf8("Nenhum RPS rejeitado de número %1 foi encontrado: a chave não foi aplicada.")
                       .arg(nfse),
                   mtWarning, mbOK);
        Abort();
    }
    ShowMessage("Ok, chave aplicada!");
    TFilter::B_OKClick(Sender);
}
