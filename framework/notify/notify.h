#pragma once
// E-mail notifications to entities: the caller describes each recipient and
// the variables of its message; the form writes one outbox row per chosen
// recipient into KARVO.NOTIFICACAO (not sent yet) and the attached files into
// KARVO.NOTIFICACAO_ANEXO, and records newly typed addresses of the entity.
// A process outside the program mails the rows.

#include "framework/forms/single_form.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTreeWidget;
class TDataSource;
class TDBGrid;
class TOpenDialog;
class TQuery;
class TUpdateSQL;

// A message variable ("<EMPRESA_CNPJ>", "<LISTA_ANEXO>") and its replacement.
struct TTag {
    QVariant variavel;
    QVariant valor;
};

// A recipient entity with its message variables; it owns its tags.
class TEntidade {
public:
    QVariant idEntidade;
    // Tags under their variable's text, in the order added.
    std::vector<std::pair<QString, std::unique_ptr<TTag>>> ListaTags;

    // Both answer False, as they always have.
    bool adicionarTag(std::unique_ptr<TTag> tag);
    bool adicionarTag(const QVariant& variavel, const QVariant& valor);
    TTag* tag(const QString& variavel) const;
};

struct TAnexo {
    QVariant nomeArquivo;  // without the folder
    QVariant caminhoArquivo;  // full path
    QVariant tamanhoArquivo;  // size as display text
    QVariant idEntidade;  // 0: for every recipient
};

// Entity ids as text, each with the caller's TEntidade.
using TListaEntidades = std::vector<std::pair<QString, TEntidade*>>;

// One notification to queue. Its attachments and entity belong to others
// (the form, the caller); a new one points to an entity of its own.
class TNotificacoes {
public:
    TNotificacoes();
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    std::vector<std::pair<QString, TAnexo*>> ListaAnexos;
    TEntidade* Entidade;

private:
    std::unique_ptr<TEntidade> own_;
};

using TListaNotificacoes = std::vector<std::unique_ptr<TNotificacoes>>;

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* owner = nullptr);
    ~TF_Notify() override;

    TSpeedButton* B_Enviar;
    TLabel* L_Remetente;
    TComboBox* cbRemetente;
    TLabel* L_Assunto;
    TEdit* edtAssunto;
    TSpeedButton* btnAssunto;
    TLabel* L_Mensagem;
    TMemo* mmoMensagem;
    TGroupBox* gbDestinatarios;
    TDBGrid* grdDestinatarios;
    TSpeedButton* btnEmail;
    TSpeedButton* btnSelecionarTodos;
    TSpeedButton* btnDesmarcarTodos;
    TSpeedButton* btnInverterSelecao;
    TPanel* pnlAnexo;
    TLabel* L_Anexo;
    QTreeWidget* lvAnexos;
    TSpeedButton* btnAnexar;
    TSpeedButton* btnRemoverAnexo;
    TOpenDialog* OpenDialog1;
    TQuery* qryDestinatario;
    TUpdateSQL* updDestinatario;
    TDataSource* dsDestinatario;
    TQuery* qryRemetente;
    TQuery* qryEntidade;
    TsiLang* siLang_F_Notify;

    TNotificacoes* notificacoes = nullptr;  // the last notification built

    // Prepares the form: the process (1 bank slips, 2 purchasing), the table
    // the rows refer to, the recipients and the company; whether to show the
    // attachment panel.
    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, TListaEntidades* ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // Keeps a copy for that entity (0: every recipient) unless a file of the
    // same name is attached already.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const QString& nomeArquivo);
    // Queues every notification with its attachments, each committed on its
    // own; a failure is shown naming the recipient and the queuing goes on.
    // True only when every row was written.
    bool notificar(TListaNotificacoes& lista);
    // Checks message, sender, subject and addresses, stopping at the first fault with its warning.
    bool validarListaDeEmail(TListaNotificacoes& lista);
    QString SubstituiVariavelMensagem(const std::vector<std::pair<QString, std::unique_ptr<TTag>>>& tags,
                                      const QString& texto) const;
    QString getTamanhoArquivoFormatado(const QString& caminho) const;
    qint64 TamanhoArquivoBytes(const QString& caminho) const;
    const std::vector<std::pair<QString, std::unique_ptr<TAnexo>>>& anexos() const { return listaAnexos_; }

    void FormShow(QObject* Sender) override;
    virtual void B_EnviarClick(QObject* Sender);
    virtual void btnEmailClick(QObject* Sender);
    virtual void btnAssuntoClick(QObject* Sender);
    virtual void btnSelecionarTodosClick(QObject* Sender);
    virtual void btnDesmarcarTodosClick(QObject* Sender);
    virtual void btnInverterSelecaoClick(QObject* Sender);
    virtual void btnAnexarClick(QObject* Sender);
    virtual void btnRemoverAnexoClick(QObject* Sender);
    virtual void lvAnexosDblClick(QObject* Sender);

private:
    QString tipoEmail() const;  // the address type of the process
    void postaDestinatario();
    void marca(const std::function<QString(const QString&)>& novo);
    void mostraAnexos();
    void registraEmails(const TListaNotificacoes& lista);
    std::vector<TAnexo*> anexosDe(const TNotificacoes& n) const;

    double idProcesso_ = 0;
    double codigoEmpresa_ = 0;
    QString vTabela_;
    TListaNotificacoes listaNotificacoes_;
    std::vector<std::pair<QString, std::unique_ptr<TAnexo>>> listaAnexos_;
    TListaEntidades* ListaEntidades_ = nullptr;
    QStringList remetentes_;
};

// Whether a text is one e-mail address of the accepted form.
bool ValidaEmail(const QString& email);
