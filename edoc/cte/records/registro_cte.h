#pragma once
// The CT-e as a TX2 record: one tag query per section on the shared
// connection, the sections in the layout's order, the finished text stored
// on the CT-e; the one-line result of a CT-e in the console's log; and the
// stored record text of an NF-e or NFS-e.

#include "edoc/cte/records/cte.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "framework/routines/edoc_records.h"

#include <QObject>

#include <functional>
#include <stdexcept>

class TQuery;

namespace edoc::cte {

class ErroRegistroCTe : public std::runtime_error {
public:
    explicit ErroRegistroCTe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// At most this many vehicle sections per CT-e.
inline constexpr int kMaximoVeiculos = 4;

class RegistroCTe {
public:
    // `decifrar` opens the stored technical-responsible code; without it no hash.
    explicit RegistroCTe(std::function<QString(const QString&)> decifrar = {});
    ~RegistroCTe();
    RegistroCTe(const RegistroCTe&) = delete;
    RegistroCTe& operator=(const RegistroCTe&) = delete;

    // Builds the record into cte.CTe, sets cte.chave_acesso and stores the
    // text; a CT-e without an access key raises before anything is appended.
    void montarTX2CTe(TCTe& cte);

    void adicionarDocumentosCTe(TCTe& cte);
    void adicionarComponentesCTe(TCTe& cte);
    void adicionarCargaCTe(TCTe& cte);
    void adicionarSegurosCTe(TCTe& cte);
    void adicionarDocAnterioresCTe(TCTe& cte);
    void adicionarMultimodalCTe(TCTe& cte);
    void adicionarComplementosCTe(TCTe& cte);
    void adicionarComponentesComplemento(TCTe& cte, double id_cte_complemento);
    void adicionarValePedagioCTe(TCTe& cte);
    void adicionarVeiculosCTe(TCTe& cte);
    void adicionarMotoristasCTe(TCTe& cte);

    // The tag queries, named as the console's (Q_TagsCTe, Q_TagsCTeVeiculos, ...).
    TQuery *Q_TagsCTe, *Q_TagsCTeInfNFe, *Q_TagsCTeInfOutros, *Q_TagsCTeCompPrest, *Q_TagsCTeCarga, *Q_TagsCTeSeguro,
        *Q_CTeDocAnteeriorEmissor, *Q_CteDocAnterior, *Q_TagsCTeDocMultimodal, *Q_TagsCTeComplemento,
        *Q_TagsCTeComplementoCompPrest, *Q_TagsCTeValePedagio, *Q_TagsCTeVeiculos, *Q_TagsCTeMotoristas,
        *Q_ParametrosCTe;

private:
    // Close, set id_cte, open, one section per row, close (also on failure).
    void secoes(TQuery* q, const TCTe& cte, const std::function<void(TQuery&)>& porLinha);

    QObject dono_;
    std::function<QString(const QString&)> decifrar_;
};

// Stores the record text on KARVO_FIS.CTE.ARQUIVO_TX2 / KARVO_NFE.NOTA_FISCAL.ARQUIVO_TX2;
// a failure is swallowed: the document is still sent.
void gravarTX2CTe(const TCTe& cte);
void gravarTX2NotaFiscal(const TNFe& nfe);

// The result line of a CT-e after a send or a resolve.
void exibirResultadoCTe(const TRetornoManager& retorno, const LogCTe& log);

// A party's columns of KARVO_FIS.V_CTE by the prefix of their names
// ("REMETENTE"): its document as CNPJ or CPF by its kind, digits only, and
// its address; each record chooses and names the fields it writes.
struct ColunasParteCTe {
    QString cnpj, cpf, ie, fone, xLgr, nro, xBairro, cMun, xMun, cep, uf, cPais, xPais;
};
ColunasParteCTe colunasParteCTe(const QString& prefixo);

// The tag queries' statements, for the checks that read them too.
QString sqlTagsCTe();
QString sqlTagsCTeVeiculos();

}  // namespace edoc::cte
