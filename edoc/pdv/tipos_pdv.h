#pragma once
// The records and enumerations of the point-of-sale coupons.

#include <QString>
#include <QStringList>

// The kind of a coupon send. Every kind but teNFCE takes the manager's NF-e paths.
enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// The manager's service status. Modo: 0 normal, 1 FS-DA, 2 DPEC, 3 SCAN, and
// for the NF-e status 4 SVC-AN or EPEC, 5 SVC-RS.
struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;
};

// Where the parameters of a set-up, and a terminal write, come from: the
// shared connection "Data_Base" or the point-of-sale connection.
enum class TTipoConexao { tcBDE, tcDBE };

// Who calls: the point of sale, the e-document console, a sending thread.
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

// One coupon being sent.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};
