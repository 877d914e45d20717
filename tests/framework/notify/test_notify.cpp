// The notification form: recipients and senders of a process, address
// checks, queuing with variables and attachments, failures named and never
// reported as success, recorded addresses, the look-up buttons.
#include "framework/notify/notify.h"

#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include "tests/support/host_fixture.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class NotifyTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        user = session->scalar("SELECT USER FROM DUAL").toString();
        exec("INSERT INTO KARVO.PROCESSO_NOTIFICACAO VALUES (1, 'Boletos', 'cobranca@frigorifico.com.br')");
        exec("INSERT INTO KARVO.PROCESSO_NOTIFICACAO VALUES (2, 'Compras', NULL)");
        entity(11, 101, "Casa de Carnes Boi Gordo",
               {{"financeiro@boigordo.com.br", "FI"},
                {"vendas@boigordo.com.br", "CO"},
                {"contas@boigordo.com.br", "FI"},
                {"compras@boigordo.com.br", "CP"}});
        entity(12, 102, "Mercado Vale Verde", {});
        entity(13, 103, "Funcionario Silva",
               {{"silva@frigorifico.com.br", "PE"}, {"silva.rh@frigorifico.com.br", "FA"}});
        exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, USERNAME) VALUES (1, 13, :u)",
             {{"u", " " + user + " "}});
        form = TForm::Create<TF_Notify>(nullptr);
        for (int id : {11, 12}) {
            auto e = std::make_unique<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag("<EMPRESA_CNPJ>", "12.345.679/0001-30");
            e->adicionarTag("<LISTA_ANEXO>", "");
            lista.emplace_back(QString::number(id), e.get());
            entidades.push_back(std::move(e));
        }
    }
    void TearDown() override {
        form->Free();
        HostTest::TearDown();
    }

    void entity(int id, int code, const QString& name, const std::vector<std::pair<QString, QString>>& emails) {
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (:i, :c, :n)",
             {{"i", id}, {"c", code}, {"n", name}});
        for (const auto& [email, tipo] : emails)
            exec("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL VALUES (KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :i, :e, :t)",
                 {{"i", id}, {"e", email}, {"t", tipo}});
    }

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Recipient rows: code, ticked, address.
    std::vector<std::tuple<qint64, QString, QString>> recipients() {
        std::vector<std::tuple<qint64, QString, QString>> out;
        TQuery* q = form->qryDestinatario;
        for (q->First(); !q->Eof(); q->Next())
            out.emplace_back(q->FieldByName("CODIGO_CLIENTE")->AsInteger(), q->FieldByName("SELECIONADO")->AsString(),
                             q->FieldByName("EMAIL")->AsString());
        return out;
    }

    void prepare(double processo = 1, bool anexos = true) {
        form->gerenciarNotificacoes(processo, "KARVO_VEN.ENTIDADE", &lista, 2, anexos);
    }

    void setEmail(int recNo, const QString& email) {
        form->qryDestinatario->setRecNo(recNo);
        form->qryDestinatario->Edit();
        form->qryDestinatario->FieldByName("EMAIL")->setAsString(email);
        form->qryDestinatario->Post();
    }

    QString user;
    TF_Notify* form = nullptr;
    std::vector<std::unique_ptr<TEntidade>> entidades;
    TListaEntidades lista;
};

}  // namespace

TEST_F(NotifyTest, RecipientsAndSendersFollowTheProcess) {
    prepare(1);
    using R = std::tuple<qint64, QString, QString>;
    EXPECT_EQ(recipients(),
              (std::vector<R>{{101, "1", "financeiro@boigordo.com.br;contas@boigordo.com.br"}, {102, "1", ""}}));
    EXPECT_EQ(form->cbRemetente->Items(),
              QStringList({"cobranca@frigorifico.com.br", "silva@frigorifico.com.br", "silva.rh@frigorifico.com.br"}));
    EXPECT_EQ(form->cbRemetente->Text(), "cobranca@frigorifico.com.br");
    EXPECT_TRUE(form->pnlAnexo->isVisibleTo(form));
    EXPECT_EQ(form->mmoMensagem->height(), 248);

    prepare(2, false);
    EXPECT_EQ(recipients(), (std::vector<R>{{101, "1", "compras@boigordo.com.br"}, {102, "1", ""}}));
    EXPECT_EQ(form->cbRemetente->Text(), "silva@frigorifico.com.br");  // the process has no default sender
    EXPECT_FALSE(form->pnlAnexo->isVisibleTo(form));
    EXPECT_EQ(form->mmoMensagem->height(), 378);

    form->btnDesmarcarTodosClick(nullptr);
    EXPECT_EQ(std::get<1>(recipients()[0]), "0");
    form->qryDestinatario->First();
    form->qryDestinatario->Edit();
    form->qryDestinatario->FieldByName("SELECIONADO")->setAsString("1");
    form->qryDestinatario->Post();
    form->btnInverterSelecaoClick(nullptr);
    EXPECT_EQ(std::get<1>(recipients()[0]), "0");
    EXPECT_EQ(std::get<1>(recipients()[1]), "1");
    form->btnSelecionarTodosClick(nullptr);
    EXPECT_EQ(std::get<1>(recipients()[0]), "1");
}

TEST(NotifyAddress, AcceptedForms) {
    struct Case {
        const char* email;
        bool valid;
    } cases[] = {
        {"joao@boi.com.br", true},  {"a.b@c.com", true},         {"joao@boicombr", false},   {"a@b.com", false},
        {".joao@boi.com", false},   {"joao.@boi.com", false},    {"joao@.boi.com", false},   {"joao@boi.com.", false},
        {"joão@boi.com.br", false}, {"joao@@boi.com.br", false}, {"jo ao@boi.com.br", true}, {"joao@boi.com;", false},
        {"joao(x)@boi.com", false}, {"@joaoboi.com", false},     {"joao#1@boi.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valid) << c.email;
}

TEST_F(NotifyTest, SendingQueuesOneRowPerTickedRecipientWithItsAttachments) {
    const hostdb::clock::Fixed relogio;  // the rows are stamped today
    prepare(1);
    setEmail(2, "Compras@ValeVerde.com.br; nfe@valeverde.com.br");
    form->edtAssunto->setText("Boleto <empresa_cnpj>");
    form->mmoMensagem->setText("Segue o boleto de <EMPRESA_CNPJ>.\nAnexos: <Lista_Anexo>");
    const QString todos = file("boleto.pdf", "%PDF-boleto");
    const QString so11 = file("nota.xml", "<nfe/>");
    EXPECT_TRUE(form->adicionarAnexo({"boleto.pdf", todos, "11 bytes", 0}, 0));
    EXPECT_TRUE(form->adicionarAnexo({"nota.xml", so11, "6 bytes", 0}, 11));

    expect()
        .expect(ui::Prompt::Question, "Deseja Enviar as Notificações?", mrYes)
        .expect(ui::Prompt::Warning, "Notificações Geradas com Sucesso!");
    form->show();
    form->B_EnviarClick(nullptr);
    script->verify();
    EXPECT_FALSE(form->isVisible());

    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText(
        "SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, "
        "MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA, TRUNC(DATA_CRIACAO) - TRUNC(SYSDATE) DIAS "
        "FROM KARVO.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("DESTINATARIO")->AsString(), "financeiro@boigordo.com.br;contas@boigordo.com.br");
    EXPECT_EQ(q.FieldByName("ASSUNTO")->AsString(), "Boleto 12.345.679/0001-30");
    EXPECT_EQ(q.FieldByName("MENSAGEM")->AsString(),
              "Segue o boleto de 12.345.679/0001-30.\nAnexos: boleto.pdf; nota.xml");
    EXPECT_EQ(q.FieldByName("REMETENTE")->AsString(), "cobranca@frigorifico.com.br");
    EXPECT_EQ(q.FieldByName("USUARIO_CRIACAO")->AsString(), user.trimmed());
    EXPECT_EQ(q.FieldByName("TIPO")->AsString(), "E");
    EXPECT_EQ(q.FieldByName("ENVIADO")->AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("ID_PROCESSO_NOTIFICACAO")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("TABELA")->AsString(), "KARVO_VEN.ENTIDADE");
    EXPECT_EQ(q.FieldByName("CHAVE")->AsInteger(), 11);
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("DIAS")->AsInteger(), 0);
    q.Next();
    EXPECT_EQ(q.FieldByName("CHAVE")->AsInteger(), 12);
    EXPECT_EQ(q.FieldByName("MENSAGEM")->AsString(), "Segue o boleto de 12.345.679/0001-30.\nAnexos: boleto.pdf");

    // Attachments: both files for entity 11, the common one for 12, as their bytes.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO").toInt(), 3);
    EXPECT_EQ(scalar("SELECT ANEXO FROM KARVO.NOTIFICACAO_ANEXO A, KARVO.NOTIFICACAO N "
                     "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.CHAVE = 11 AND A.NOME_ARQUIVO = 'nota.xml'")
                  .toByteArray(),
              "<nfe/>");
    // Typed addresses are recorded once, in lower case, with the process's type.
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 12 AND TIPO_MAIL = 'FI'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'compras@valeverde.com.br'").toInt(),
              1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 11").toInt(), 4);
}

TEST_F(NotifyTest, ValidationStopsBeforeAnyRowIsWritten) {
    struct Case {
        const char* name;
        QString assunto, mensagem, email;
        const char* warning;
    } cases[] = {
        {"no address", "Boleto", "Segue", "",
         "É Necessário informar o Email para a Entidade: 12 - Mercado Vale Verde!"},
        {"no message", "Boleto", "  ", "a@valeverde.com", "É Necessário Informar uma Mensagem para a Entidade: 11 - "},
        {"no subject", "", "Segue", "a@valeverde.com", "É Necessário Informar o Assunto para a Entidade: 11 - "},
        {"bad address", "Boleto", "Segue", "compras@valeverde.com;", "Email Inválido para a Entidade: 12 - "},
        {"accented", "Boleto", "Segue", "joão@valeverde.com.br", "Email Inválido para a Entidade: 12 - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(1);
        setEmail(2, c.email);
        form->edtAssunto->setText(c.assunto);
        form->mmoMensagem->setText(c.mensagem);
        expect()
            .expect(ui::Prompt::Question, "Deseja Enviar", mrYes)
            .expect(ui::Prompt::Warning, QString::fromUtf8(c.warning));
        form->B_EnviarClick(nullptr);
        script->verify();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO").toInt(), 0);
    }

    // Nobody ticked: a warning, and the form stays as it was.
    prepare(1);
    form->btnDesmarcarTodosClick(nullptr);
    form->show();
    expect()
        .expect(ui::Prompt::Question, "Deseja Enviar", mrYes)
        .expect(ui::Prompt::Warning, QString::fromUtf8("Não existe(m) destinatário(s) selecionado(s)"));
    form->B_EnviarClick(nullptr);
    script->verify();
    EXPECT_TRUE(form->isVisible());

    // "No" to the question does nothing.
    expect().expect(ui::Prompt::Question, "Deseja Enviar", mrNo);
    form->B_EnviarClick(nullptr);
    script->verify();
}

TEST_F(NotifyTest, RowsThatCannotBeQueuedAreNamedAndNoSuccessIsShown) {
    // The first recipient fails, the last one is queued: still no success.
    auto send = [&](const char* error) -> QString {
        prepare(1);
        setEmail(2, "compras@valeverde.com.br");
        form->edtAssunto->setText("Boleto");
        form->mmoMensagem->setText("Segue o boleto.");
        expect()
            .expect(ui::Prompt::Question, "Deseja Enviar", mrYes)
            .expect(ui::Prompt::Error, QString::fromUtf8(error));
        form->B_EnviarClick(nullptr);
        script->verify();
        EXPECT_EQ(script->seen().size(), 2);
        const QString shown = script->seen().value(1).text;
        EXPECT_TRUE(shown.contains("Entidade: 11 - Casa de Carnes Boi Gordo")) << shown.toStdString();
        script.reset();
        return shown;
    };

    // An attachment of the first recipient that cannot be read: its row stays, without the file.
    const QString anexo = file("nota.xml", "<nfe/>");
    form->adicionarAnexo({"nota.xml", anexo, "6 bytes", 0}, 11);
    QFile::remove(anexo);
    EXPECT_TRUE(send("Erro ao gerar Anexo Notificação. Erro: ").contains("nota.xml"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO").toInt(), 0);
    form->removerAnexo("NOTA.XML");
    EXPECT_TRUE(form->anexos().empty());

    // The first recipient's row cannot be written (its number is taken).
    const int next = scalar("SELECT MAX(ID_NOTIFICACAO) FROM KARVO.NOTIFICACAO").toInt() + 1;
    exec("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ENVIADO) VALUES (:i, 1)", {{"i", next}});
    EXPECT_TRUE(send("Erro ao gerar Notificação. Erro: ").contains("ORA-00001"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE CHAVE = 12").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE CHAVE = 11").toInt(), 1);

    TListaNotificacoes vazia;
    EXPECT_TRUE(form->notificar(vazia));
}

TEST_F(NotifyTest, AttachmentsByNameAndTheirSizes) {
    const QString a = file("boleto.pdf", QByteArray(1536, 'x'));
    karvo_test::TempFolder other;
    const QString b = other.file("boleto.pdf");
    QFile(a).copy(b);
    prepare(1);

    expect()
        .expectFile(ui::Prompt::OpenFile, "", a)
        .expectFile(ui::Prompt::OpenFile, "", b)
        .expect(ui::Prompt::Warning,
                QString::fromUtf8("ATENÇÃO: O Arquivo \" boleto.pdf\" já foi anexado. Por favor verifique."));
    form->btnAnexarClick(nullptr);
    form->btnAnexarClick(nullptr);
    script->verify();
    ASSERT_EQ(form->anexos().size(), 1u);
    EXPECT_EQ(form->anexos()[0].second->caminhoArquivo.toString(), a);
    ASSERT_EQ(form->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(form->lvAnexos->topLevelItem(0)->text(1), "1,5 Kb");

    form->btnRemoverAnexoClick(nullptr);  // no row selected: nothing happens
    EXPECT_EQ(form->anexos().size(), 1u);
    form->lvAnexos->setCurrentItem(form->lvAnexos->topLevelItem(0));
    form->btnRemoverAnexoClick(nullptr);
    EXPECT_TRUE(form->anexos().empty());
    EXPECT_EQ(form->lvAnexos->topLevelItemCount(), 0);

    struct Size {
        qint64 bytes;
        const char* text;
    } sizes[] = {{500, "500 bytes"},   {1024, "1024 bytes"},    {1025, "1 Kb"},
                 {1 << 20, "1024 Kb"}, {(1 << 20) + 1, "1 Mb"}, {5 * 1024 * 1024 + 512 * 1024, "5,5 Mb"}};
    for (const Size& s : sizes) {
        const QString f = dir.file("tamanho.bin");
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.resize(s.bytes);
        out.close();
        EXPECT_EQ(form->getTamanhoArquivoFormatado(f), s.text) << s.bytes;
    }
    EXPECT_EQ(form->TamanhoArquivoBytes(dir.file("nao_existe.pdf")), -1);
}

TEST_F(NotifyTest, AddressAndSubjectButtonsOfferTheirChoices) {
    exec("INSERT INTO KARVO.AUTO_TEXTO VALUES (7, 1, 'Boleto vencendo', 'Seu boleto vence amanhã.')");
    exec("INSERT INTO KARVO.AUTO_TEXTO VALUES (8, 2, 'Pedido', 'Outro processo.')");
    F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    prepare(1);
    // Picks the row whose first column holds `value`; an empty one cancels.
    auto pick = [&](QVariant value, QStringList& offered) {
        expect().expectModal<TF_PesquisaGlobal2>([=, &offered](TF_PesquisaGlobal2& f) {
            for (f.Query->First(); !f.Query->Eof(); f.Query->Next()) offered << f.Query->Fields(0)->AsString();
            if (value.isNull()) return f.B_Cancela->Click();
            f.Query->Locate(f.Query->Fields(0)->FieldName(), value);
            f.B_OK->Click();
        });
    };
    QStringList offered;
    form->qryDestinatario->First();
    pick("vendas@boigordo.com.br", offered);
    form->btnEmailClick(nullptr);
    script->verify();
    // The entity's addresses of other types than the process's.
    EXPECT_EQ(offered, QStringList({"vendas@boigordo.com.br", "compras@boigordo.com.br"}));
    const QString three = "financeiro@boigordo.com.br;contas@boigordo.com.br;vendas@boigordo.com.br";
    EXPECT_EQ(std::get<2>(recipients()[0]), three);
    pick(QVariant(), offered);
    form->btnEmailClick(nullptr);
    script->verify();
    EXPECT_EQ(std::get<2>(recipients()[0]), three);

    form->mmoMensagem->setText("Prezado cliente,");
    offered.clear();
    pick(7, offered);
    form->btnAssuntoClick(nullptr);
    script->verify();
    EXPECT_EQ(offered, QStringList{"7"});
    EXPECT_EQ(form->edtAssunto->Text(), "Boleto vencendo");
    EXPECT_EQ(form->mmoMensagem->Text(), QString::fromUtf8("Prezado cliente,\nSeu boleto vence amanhã."));
    F_PesquisaGlobal2->Free();
    F_PesquisaGlobal2 = nullptr;
}
