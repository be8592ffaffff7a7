<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>大厅公告</title><link rel="stylesheet" href="/style.css"></head>
<body>
<header><h1>大厅公告</h1><p>本地测试大厅</p></header>
<main><section><h2>新版大厅上线</h2><p>房间列表与在线人数实时更新，游戏规则可在大厅首页查看。</p></section>
<section><a href="/">返回大厅首页</a></section></main>
</body>
</html>
