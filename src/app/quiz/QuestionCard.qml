pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One question of the attempt and its answer input. A delegate of the
// session's question list: the roles arrive as required properties.
SiteCard {
    id: card
    required property QuizSession session
    required property var questionId
    required property int number
    required property string kind
    required property string title
    required property string descriptionHtml
    required property var options
    required property string text
    required property var gaps
    required property var gapLabels
    required property string gapSentence
    required property int minLines
    required property int maxLines

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            GradientPill {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 26
                implicitHeight: 26
                startColor: Theme.palette.buttonFillStart
                endColor: Theme.palette.buttonFillEnd
                Label {
                    anchors.centerIn: parent
                    text: SiteText.shown(card.number)
                    textFormat: Text.PlainText
                    font: AppFont.head(13, AppFont.Bold)
                    color: Theme.palette.buttonText
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: SiteText.shown(card.title)
                textFormat: Text.PlainText
                font: AppFont.head(16, AppFont.Bold)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
                Accessible.name: card.number + ". " + card.title
            }
        }

        HTMLText {
            Layout.fillWidth: true
            visible: html !== ""
            html: card.descriptionHtml
        }

        // Choices.
        Repeater {
            model: card.kind === "single" || card.kind === "multiple" ? card.options : []
            delegate: ChoiceRow {
                required property var modelData
                objectName: "choice-" + modelData.id
                Layout.fillWidth: true
                text: modelData.title
                selected: modelData.selected
                multiple: card.kind === "multiple"
                onClicked: card.kind === "multiple" ? card.session.toggle(card.questionId, modelData.id)
                                                    : card.session.choose(card.questionId, modelData.id)
            }
        }

        // Fill in the blank: the sentence, then one field per gap.
        Label {
            Layout.fillWidth: true
            visible: card.kind === "blanks"
            text: SiteText.shown(card.gapSentence)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.textSoft
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            model: card.kind === "blanks" ? card.gapLabels.length : 0
            delegate: AnswerField {
                required property int index
                objectName: "gap-" + card.questionId + "-" + index
                Layout.fillWidth: true
                placeholderText: card.gapLabels[index]
                text: card.gaps[index] || ""
                onTextEdited: card.session.setGap(card.questionId, index, text)
            }
        }

        // Everything else: a growing text field.
        ScrollView {
            id: textBox
            Layout.fillWidth: true
            visible: card.kind === "text"
            readonly property real lineHeight: answerMetrics.height
            Layout.preferredHeight: Math.max(card.minLines * lineHeight + 24,
                                             Math.min(textArea.implicitHeight, card.maxLines * lineHeight + 24))
            FontMetrics { id: answerMetrics; font: AppFont.body(16, AppFont.Regular) }
            background: Rectangle {
                radius: 12
                color: Theme.palette.page
                border.width: textArea.activeFocus ? 2 : 1
                border.color: textArea.activeFocus ? Theme.tint : Theme.palette.line
            }
            TextArea {
                id: textArea
                objectName: "answer-" + card.questionId
                padding: 12
                wrapMode: TextEdit.Wrap
                font: AppFont.body(16, AppFont.Regular)
                color: Theme.palette.text
                placeholderText: App.pick("اكتب إجابتك", "Write your answer")
                placeholderTextColor: Theme.palette.muted
                horizontalAlignment: TextEdit.AlignLeft
                background: null
                text: card.text
                Accessible.name: card.title
                onTextChanged: if (text !== card.text) card.session.setText(card.questionId, text)
                // A text area takes Tab as a character, which in an answer is
                // only white space and holds a keyboard user in the field:
                // Tab and Shift+Tab move the focus on instead.
                Keys.onTabPressed: {
                    const next = textArea.nextItemInFocusChain(true)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                }
                Keys.onBacktabPressed: {
                    const previous = textArea.nextItemInFocusChain(false)
                    if (previous)
                        previous.forceActiveFocus(Qt.BacktabFocusReason)
                }
            }
        }
    }
}
