#pragma once
// The slip component: a title's beneficiary, account, payer, guarantor,
// values, dates and instructions; from them the bar code and typeable line
// of its bank's layout and the one-page A4 slip (payer's receipt and
// compensation slip) as laid-out page, PDF file, print or preview.
// No widgets. One instance serves a whole run: what a title does not set
// keeps the value of the one before.

#include "receivables/slips/leiautes_boleto.h"

#include <report/page.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>


namespace receivables::slips {

enum TTipoOcorrencia { toRemessaRegistrar, toRemessaBaixar, toRemessaAlterarVencimento };
enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TSimNao { aSim, aNao };
enum TFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebClienteEmite, ebBancoEmite };
enum TEspecieDocumento {
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataServico,
    edNotaPromissoria,
    edRecibo,
    edFatura,
    edOutros
};

// The name printed beside a bank's code when the account gives none.
QString NomeBanco(const QString& codigo);

// The species' abbreviation on the slip ("DM", "RC", "FAT" ...).
QString SiglaEspecie(TEspecieDocumento e);

struct TEndereco {
    QString Rua, Numero, Complemento, Bairro, Cidade, CEP, Estado;
    void Limpa() { *this = TEndereco{}; }
};

struct TBanco {
    QString Codigo;
    QString Nome;  // printed beside the code; empty: the code's known name
};

struct TContaBancaria {
    TBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    QString BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente, DigitoContaCorrespondente;
    QString CIP, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    QString BoletoResponsabilidade = QStringLiteral("B");
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
};

struct TCedente {
    QString Nome, RazaoSocial, NumeroCPFCGC, EnderecoCedente;
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente, DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    TEndereco Endereco;
    TContaBancaria ContaBancaria;
};

struct TSacado {
    QString Nome, NumeroCPFCGC;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    TEndereco Endereco;
};

struct TSacadoAvalista {
    QString Nome, NumeroCPFCGC;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
};

struct TCodigoBarra {
    QString Codigo;  // 44 digits
    QString LinhaDigitavel;  // 47 digits
};

class TgbTitulo {
public:
    TgbTitulo();
    TgbTitulo(const TgbTitulo&) = delete;
    TgbTitulo& operator=(const TgbTitulo&) = delete;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TSimNao ImprimeComprovanteEntrega = aNao;
    TFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    QDateTime DataDocumento, DataVencimento, DataProcessamento, DataDesconto, DataAbatimento;
    double ValorDocumento = 0, ValorDesconto = 0, ValorAbatimento = 0, ValorDescontoAbatimento = 0,
           ValorMoraJuros = 0;
    // The same value under its other name.
    double& DescontoAbatimento = ValorDescontoAbatimento;
    QStringList Instrucoes;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    QString Parcela, DataJuliana;
    int GeraObsevacaoPadraoVariaveis = 0;

    TCedente Cedente;
    TSacado Sacado;
    TSacadoAvalista SacadoAvalista;

    // The bank's free field and printed our-number; throws EBoleto.
    Leiaute LeiauteBanco() const;
    // Bar code and typeable line of the title as it stands; throws EBoleto.
    TCodigoBarra CodigoBarra() const;

    // The slip page (A4, millimetres); throws EBoleto.
    report::Layout Pagina() const;
    // When set, changes the page before it is written (another receipt layout).
    std::function<void(report::Layout&)> AjustaPagina;

    // Writes the slip as a new PDF file in the program's private temporary
    // folder and returns its path. Operation "I" also prints it, "V" also
    // opens it; any other only writes. `instrucoes`, when given, receives the
    // instruction lines printed. Throws EBoleto, or std::runtime_error when
    // the file cannot be written.
    QString GerarPDF(const QString& operacao, const QString& origem, QStringList* instrucoes = nullptr);
    // Writes and prints, or writes and opens, the slip.
    QString Imprimir();
    QString Visualizar();

    // A slip to print later with others (ImprimirLote): its page as it
    // stands and its file, made empty in the private folder. Throws EBoleto.
    struct Pendente {
        report::Layout pagina;
        QString caminho;
    };
    Pendente Preparar();
};

// Writes the slips' files at once and prints them in order, adding each
// path printed to `impressos`; empties `lote`. Throws as Imprimir does: when
// the files cannot be written none is left, and the slips printed before a
// failure stay printed.
void ImprimirLote(std::vector<TgbTitulo::Pendente>& lote, QStringList& impressos);

// The private temporary folder of this program's slip files (0700, made
// once per process, removed at exit).
QString PastaBoletos();
// A new empty file BASE.pdf (BASE_n.pdf when taken) of the folder, made here:
// never an existing one, never through a link.
QString ArquivoNovo(const QString& pasta, const QString& base);

}  // namespace receivables::slips
