// Texts of the window's own states (the mouse's presence, the device panel, unsaved changes,
// what the mouse made of a save), in each shipped language by its language code; English for
// any other code.
.pragma library

var texts = {
    "031000": {
        notConnected: "R8 NOT CONNECTED",
        notConnectedHint: "Changes are kept in the profile and sent when the mouse returns.",
        sendOffer: "The R8 is connected again.\nSend it the changes made while it was away?",
        deviceTitle: "DEVICE",
        model: "MODEL",
        sensor: "SENSOR",
        firmware: "FIRMWARE",
        state: "CONNECTION",
        nodes: "DEVICE NODES",
        connected: "CONNECTED",
        demo: "DEMO MODE",
        absent: "NOT CONNECTED",
        notReported: "NOT REPORTED",
        none: "NONE",
        unsaved: "NOT APPLIED",
        rule: "Changes take effect with APPLY or ALL SAVE.",
        ruleMacro: "Macros are saved as you edit them.",
        askSwitch: "This profile has changes that are not applied.\nSave them before switching profile?",
        askClose: "This profile has changes that are not applied.\nSave them before closing?",
        saved: "Saved to mouse",
        noAnswer: "The mouse did not answer",
        different: "The mouse holds a different value",
        reapplied: "Settings sent to the mouse again",
        reapplyLabel: "RE-APPLY ON RETURN",
        reapplyHint: "When the mouse returns holding other settings, the profile is sent again."
    },
    "025044": {
        notConnected: "R8 未连接",
        notConnectedHint: "更改保存在配置文件中，鼠标重新连接后发送。",
        sendOffer: "R8 已重新连接。\n是否发送断开期间所做的更改？",
        deviceTitle: "设备",
        model: "型号",
        sensor: "传感器",
        firmware: "固件",
        state: "连接状态",
        nodes: "设备节点",
        connected: "已连接",
        demo: "演示模式",
        absent: "未连接",
        notReported: "未报告",
        none: "无",
        unsaved: "未应用",
        rule: "更改在按下“应用”或“全部保存”后生效。",
        ruleMacro: "宏在编辑时即被保存。",
        askSwitch: "此配置文件有未应用的更改。\n切换配置文件前保存吗？",
        askClose: "此配置文件有未应用的更改。\n关闭前保存吗？",
        saved: "已保存到鼠标",
        noAnswer: "鼠标没有应答",
        different: "鼠标中的值与设置不同",
        reapplied: "设置已重新发送到鼠标",
        reapplyLabel: "重新连接时重新应用",
        reapplyHint: "鼠标重新连接后若设置不同，将重新发送配置文件。"
    },
    "025208": {
        notConnected: "R8 未連接",
        notConnectedHint: "變更保存在設定檔中，滑鼠重新連接後傳送。",
        sendOffer: "R8 已重新連接。\n是否傳送中斷期間所做的變更？",
        deviceTitle: "裝置",
        model: "型號",
        sensor: "感測器",
        firmware: "韌體",
        state: "連線狀態",
        nodes: "裝置節點",
        connected: "已連接",
        demo: "展示模式",
        absent: "未連接",
        notReported: "未回報",
        none: "無",
        unsaved: "未套用",
        rule: "變更在按下「套用」或「全部儲存」後生效。",
        ruleMacro: "巨集在編輯時即被儲存。",
        askSwitch: "此設定檔有未套用的變更。\n切換設定檔前儲存嗎？",
        askClose: "此設定檔有未套用的變更。\n關閉前儲存嗎？",
        saved: "已儲存到滑鼠",
        noAnswer: "滑鼠沒有回應",
        different: "滑鼠中的值與設定不同",
        reapplied: "設定已重新傳送到滑鼠",
        reapplyLabel: "重新連接時重新套用",
        reapplyHint: "滑鼠重新連接後若設定不同，將重新傳送設定檔。"
    }
};

function text(code, key) {
    var table = texts[code] || texts["031000"];
    return table[key] !== undefined ? table[key] : texts["031000"][key];
}
