// Search box suggestions, web search, quotes and the AI answer box: the real
// agent relays to a fake upstream started here.
import assert from 'node:assert/strict';
import { cardShots, onlyWidgets, screenshot, startFakeUpstream, waitFor, withAgent } from './harness.mjs';

const NAVER_ID = 'naver-id-7f3';
const NAVER_SECRET = 'naver-secret-9c1';
const KAKAO_KEY = 'kakao-rest-key-44b';
const GEMINI_KEY = 'AIzaGeminiKey0123456789';

const json = (value, status = 200) => ({ status, body: JSON.stringify(value) });

/** One fake for every service these widgets reach through the agent. */
function fakeServices(request) {
  const { path, query, headers } = request;
  if (path.startsWith('/v1/search/')) {
    if (headers['x-naver-client-id'] !== NAVER_ID || headers['x-naver-client-secret'] !== NAVER_SECRET) {
      return json({ errorMessage: 'Authentication failed', errorCode: '024' }, 401);
    }
    if (path === '/v1/search/errata.json') return json({ errata: query.query === '서울 날씨' ? '' : '서울 날씨' });
    const start = Number(query.start);
    const items = Array.from({ length: 10 }, (_, i) => ({
      title: `<b>${query.query}</b> 결과 ${start + i}`,
      link: `https://news.example/${start + i}`,
      description: `설명 &quot;${start + i}&quot;`,
      pubDate: 'Fri, 01 Mar 2024 09:00:00 +0900',
    }));
    items[1] = {
      title: '<script>window.__pwned = 1</script><img src=x onerror="window.__pwned=2">위험한 제목',
      link: 'javascript:window.__pwned=3',
      description: '',
    };
    return json({ total: 42, start, display: 10, items });
  }
  if (path.startsWith('/v2/search/')) {
    if (headers.authorization !== `KakaoAK ${KAKAO_KEY}`)
      return json({ errorType: 'AccessDeniedError', message: 'wrong key' }, 401);
    return json({
      meta: { total_count: 3, is_end: true },
      documents: [
        {
          title: `카카오 <b>${query.query}</b>`,
          contents: '내용',
          url: 'https://kakao.example/1',
          datetime: '2024-03-01T09:00:00.000+09:00',
        },
      ],
    });
  }
  if (path === '/complete/search') return json([query.q, [`${query.q} 날씨`, `${query.q} 맛집`, 7, `${query.q}역`]]);
  // The other engines' own suggestion services, each answering in its own words.
  if (path === '/nx/ac' && query.of === 'os') return json([query.q, [`${query.q} 네이버`]]);
  if (path === '/osjson.aspx') return json([query.query, [`${query.query} bing`]]);
  if (path === '/w/api.php') return json([query.search, ['서울특별시'], [''], ['']]);
  if (path.startsWith('/api/rest_v1/page/summary/')) {
    return json({
      title: '서울특별시',
      extract: '서울특별시는 대한민국의 수도이다. <b>굵게</b>는 글자로 보인다.',
      content_urls: { desktop: { page: 'https://ko.wikipedia.org/wiki/서울특별시' } },
    });
  }
  if (path.startsWith('/v8/finance/chart/')) {
    const symbol = decodeURIComponent(path.split('/').pop());
    const prices = {
      AAPL: [190.5, 187.25, 'USD'],
      '005930.KS': [71000, 72000, 'KRW'],
      'BTC-USD': [67000.5, 67000.5, 'USD'],
    };
    if (!prices[symbol]) return json({ chart: { result: null, error: { code: 'Not Found' } } }, 404);
    const [price, prev, currency] = prices[symbol];
    return json({ chart: { result: [{ meta: { regularMarketPrice: price, chartPreviousClose: prev, currency } }] } });
  }
  if (path === '/v1/finance/search')
    return json({ quotes: [{ symbol: 'BTC-USD', shortname: 'Bitcoin USD', exchDisp: 'CCC' }] });
  if (path === '/ac')
    return json({
      items: [{ code: '005930', name: '삼성전자', typeCode: 'KOSPI', typeName: '코스피', nationCode: 'KOR' }],
    });
  if (path.startsWith('/v1beta/models/')) {
    if (query.key !== GEMINI_KEY)
      return json(
        {
          error: { code: 400, message: 'API key not valid. Please pass a valid API key.', status: 'INVALID_ARGUMENT' },
        },
        400,
      );
    const prompt = JSON.parse(request.body).contents[0].parts[0].text;
    const text = `“${prompt}”에 대한 **답**입니다.\n둘째 줄 <b>태그</b>도 글자입니다.\n\n- 첫째\n- [둘째](javascript:window.__pwned=4)\n\n<script>window.__pwned = 5</script>`;
    return json({ candidates: [{ content: { parts: [{ text }], role: 'model' } }] });
  }
  return null;
}

const UPSTREAM_VARS = [
  'NAVER',
  'KAKAO',
  'SUGGEST',
  'SUGGEST_NAVER',
  'SUGGEST_BING',
  'WIKI',
  'GEMINI',
  'YAHOO_CHART',
  'YAHOO_SEARCH',
  'NAVER_STOCK',
];

async function withServices(options, body) {
  const upstream = await startFakeUpstream(fakeServices);
  try {
    const env = Object.fromEntries(UPSTREAM_VARS.map((name) => [`HUBORA_UPSTREAM_${name}`, upstream.url]));
    await withAgent({ ...options, env }, (ctx) => body({ ...ctx, upstream }));
  } finally {
    await upstream.close();
  }
}

/** No key may end up in what the page renders. */
async function assertNoSecrets(page) {
  const html = await page.content();
  for (const secret of [NAVER_ID, NAVER_SECRET, KAKAO_KEY, GEMINI_KEY])
    assert.ok(!html.includes(secret), 'a key shows in the page');
}

export const cases = [
  {
    name: 'search box: suggestions as you type and an encyclopedia summary',
    async run() {
      await withServices(
        { settings: onlyWidgets({ links: {} }), needs: ['/v1/suggest?q=x', '/v1/wiki?q=x'] },
        async ({ agent, page }) => {
          await page.goto(agent.url);
          const box = page.getByRole('combobox');
          await box.pressSequentially('서울', { delay: 30 });
          const options = page.getByRole('option');
          await waitFor('three suggestions', async () => (await options.count()) === 3);
          assert.deepEqual(await options.allTextContents(), ['서울 날씨', '서울 맛집', '서울역']);
          const wiki = page.locator('[data-testid="wiki-card"]');
          await wiki.waitFor();
          assert.match(await wiki.textContent(), /서울특별시는 대한민국의 수도이다\. <b>굵게<\/b>는/);
          assert.equal(await wiki.locator('a').getAttribute('rel'), 'noopener noreferrer');
          await box.press('ArrowDown');
          await box.press('ArrowDown');
          assert.equal(await box.inputValue(), '서울 맛집');
          assert.equal(await page.getAttribute('#suggestion-1', 'aria-selected'), 'true');
          await screenshot(page, 'search-suggest');
          await box.press('Escape');
          await page.getByRole('listbox').waitFor({ state: 'detached' });
        },
      );
    },
  },
  {
    name: 'search box: suggestions come from the chosen engine',
    async run() {
      await withServices(
        { settings: onlyWidgets({ links: {} }), needs: ['/v1/suggest?q=x&engine=naver'] },
        async ({ agent, page }) => {
          const expected = [
            ['네이버', '서울 네이버'],
            ['Bing', '서울 bing'],
            ['다음', '서울 날씨'],
            ['Google', '서울 날씨'],
          ];
          await page.goto(agent.url);
          for (const [engine, first] of expected) {
            await page.getByRole('button', { name: '설정 열기' }).click();
            // Typing while the choice is still on its way to the agent loses letters (a fault
            // left open: the page's settings exchange redraws the box meanwhile); this test is
            // about whose suggestions come, so it types once the agent has stored the choice.
            const stored = page.waitForResponse((r) => r.url().endsWith('/v1/data') && r.request().method() === 'POST');
            await page.getByRole('radio', { name: engine }).click();
            await page.keyboard.press('Escape');
            await stored;
            const box = page.getByRole('combobox', { name: `${engine}에서 검색` });
            await box.pressSequentially('서울', { delay: 30 });
            const options = page.getByRole('option');
            await waitFor(`${engine}'s suggestions`, async () => (await options.allTextContents())[0] === first);
            await box.fill('');
          }
        },
      );
    },
  },
  {
    name: 'web search: results as text with safe links, paging, Kakao, and a refused key',
    async run() {
      const settings = onlyWidgets({
        websearch: {
          provider: 'naver',
          naverCategory: 'news',
          naverId: NAVER_ID,
          naverSecret: NAVER_SECRET,
          kakaoKey: KAKAO_KEY,
        },
      });
      await withServices(
        { settings, needs: ['/v1/naver/news', '/v1/kakao/web'] },
        async ({ agent, page, upstream }) => {
          await page.goto(agent.url);
          const card = page.locator('[data-widget="websearch"]');
          await card.getByRole('searchbox').fill('서울');
          await card.getByRole('searchbox').press('Enter');
          const results = card.locator('[data-testid="search-results"] li');
          await waitFor('ten results', async () => (await results.count()) === 10);
          assert.match(await card.locator('[data-testid="search-total"]').textContent(), /약 42건 · 1쪽/);
          assert.equal(await results.first().locator('mark').textContent(), '서울');
          assert.match(
            await results.nth(1).textContent(),
            /window\.__pwned = 1위험한 제목/,
            'markup is dropped, its text kept',
          );
          assert.equal(await card.locator('script, img[src="x"]').count(), 0);
          assert.equal(await results.nth(1).locator('a').count(), 0, 'a javascript: address is no link');
          assert.equal(await page.evaluate(() => window.__pwned), undefined);
          for (const rel of await card.locator('a.hit').evaluateAll((links) => links.map((a) => a.rel)))
            assert.equal(rel, 'noopener noreferrer');
          assert.match(await card.textContent(), /혹시 서울 날씨/);
          const naver = upstream.requests.find((r) => r.path === '/v1/search/news.json');
          assert.deepEqual([naver.query.query, naver.query.display, naver.query.start], ['서울', '10', '1']);
          await cardShots(page, 'websearch', 'websearch');

          await card.getByRole('button', { name: '다음' }).click();
          await waitFor('the second page', async () =>
            /2쪽/.test(await card.locator('[data-testid="search-total"]').textContent()),
          );
          assert.ok(upstream.requests.some((r) => r.path === '/v1/search/news.json' && r.query.start === '11'));

          await card.getByRole('radio', { name: '카카오' }).click();
          await waitFor('the Kakao result', async () => /카카오 서울/.test(await card.textContent()));
          assert.ok(
            upstream.requests.some(
              (r) => r.path === '/v2/search/web' && r.headers.authorization === `KakaoAK ${KAKAO_KEY}`,
            ),
          );
          await assertNoSecrets(page);

          // A key the service refuses: the widget says so and points at the settings.
          await page.evaluate(() => {
            const doc = JSON.parse(localStorage.getItem('hubora-v2'));
            doc.widgets.find((w) => w.id === 'websearch').settings.kakaoKey = 'wrong';
            localStorage.setItem('hubora-v2', JSON.stringify(doc));
          });
          await page.reload();
          await card.getByRole('searchbox').fill('서울');
          await card.getByRole('button', { name: '검색', exact: true }).click();
          await card.locator('[data-testid="search-keyerror"]').waitFor();
          assert.match(await card.textContent(), /API 키를 거부했습니다/);
        },
      );
    },
  },
  {
    name: 'quotes: the watch list priced with its change, and a symbol added through search',
    async run() {
      const settings = onlyWidgets({
        quotes: {
          list: [
            { symbol: 'AAPL', name: '애플' },
            { symbol: '005930.KS', name: '삼성전자' },
            { symbol: 'NOPE', name: '없는 종목' },
          ],
        },
      });
      await withServices({ settings, needs: ['/v1/quotes', '/v1/search'] }, async ({ agent, page, upstream }) => {
        await page.goto(agent.url);
        const card = page.locator('[data-widget="quotes"]');
        const row = (symbol) => card.locator(`.quote-row[data-symbol="${symbol}"]`);
        await row('AAPL').locator('.quote-price').waitFor();
        assert.equal(await row('AAPL').locator('.quote-price').textContent(), '$190.50');
        assert.equal(await row('AAPL').locator('.quote-change').textContent(), '+1.74%');
        assert.match(await row('AAPL').locator('.quote-change').getAttribute('class'), /\bup\b/);
        assert.equal(await row('005930.KS').locator('.quote-price').textContent(), '71,000원');
        assert.match(await row('005930.KS').locator('.quote-change').getAttribute('class'), /\bdown\b/);
        assert.match(await row('NOPE').textContent(), /시세 없음/);

        await card.getByRole('searchbox', { name: '종목 검색' }).fill('비트코인');
        await card.getByRole('button', { name: '찾기' }).click();
        const hit = card.getByRole('button', { name: /BTC-USD/ });
        await hit.click();
        await row('BTC-USD').locator('.quote-price').waitFor();
        assert.equal(await row('BTC-USD').locator('.quote-change').textContent(), '0.00%');
        assert.ok(upstream.requests.some((r) => r.path === '/v8/finance/chart/BTC-USD'));
        const stored = await page.evaluate(
          () => JSON.parse(localStorage.getItem('hubora-v2')).widgets.find((w) => w.id === 'quotes').settings.list,
        );
        assert.deepEqual(
          stored.map((w) => w.symbol),
          ['AAPL', '005930.KS', 'NOPE', 'BTC-USD'],
        );
        await cardShots(page, 'quotes', 'quotes');
      });
    },
  },
  {
    name: 'AI answer: Markdown laid out with nothing of the model’s markup run, the key never shown, a refused key reported',
    async run() {
      const settings = onlyWidgets({ gemini: { key: GEMINI_KEY } });
      await withServices({ settings, needs: ['/v1/gemini'] }, async ({ agent, page, upstream }) => {
        await page.goto(agent.url);
        const card = page.locator('[data-widget="gemini"]');
        await card.getByRole('textbox', { name: '질문' }).fill('하늘은 왜 파란가요?');
        await card.getByRole('button', { name: '묻기' }).click();
        const answer = card.locator('[data-testid="gemini-text"].markdown');
        await answer.waitFor({ timeout: 20000 });
        assert.equal(
          await answer.locator('p').first().textContent(),
          '“하늘은 왜 파란가요?”에 대한 답입니다.\n둘째 줄 <b>태그</b>도 글자입니다.',
        );
        assert.equal(await answer.locator('strong').textContent(), '답');
        assert.deepEqual(await answer.locator('li').allTextContents(), ['첫째', '[둘째](javascript:window.__pwned=4)']);
        assert.match(await answer.textContent(), /<script>window.__pwned = 5<\/script>/);
        assert.equal(await card.locator('script, a[href^="javascript"], b').count(), 0);
        assert.equal(await page.evaluate(() => window.__pwned), undefined);
        const sent = upstream.requests.find((r) => r.path.startsWith('/v1beta/models/'));
        assert.equal(sent.path, '/v1beta/models/gemini-flash-lite-latest:generateContent');
        assert.deepEqual(JSON.parse(sent.body), {
          contents: [{ parts: [{ text: '하늘은 왜 파란가요?' }] }],
          generationConfig: { temperature: 0.85, maxOutputTokens: 400 },
        });
        await assertNoSecrets(page);
        await cardShots(page, 'gemini', 'gemini');

        // The settings form says a key is saved without ever showing it.
        await page.goto(`${agent.url}#settings`);
        await page.getByRole('tab', { name: '위젯' }).click();
        await page.locator('[data-widget-row="gemini"] summary').click();
        assert.match(await page.locator('[data-widget-row="gemini"]').textContent(), /저장됨/);
        await assertNoSecrets(page);
        await page.locator('[data-widget-row="gemini"]').getByRole('button', { name: '바꾸기' }).click();
        await page.locator('[data-widget-row="gemini"]').getByLabel('Gemini API 키').fill('AIzaWrongKey');
        await page.locator('[data-widget-row="gemini"]').getByRole('button', { name: '저장' }).click();
        await page.keyboard.press('Escape');
        await card.getByRole('textbox', { name: '질문' }).fill('다시');
        await card.getByRole('button', { name: '묻기' }).click();
        await card.locator('[data-testid="gemini-error"]').waitFor({ timeout: 20000 });
        assert.equal(
          await card.locator('[data-testid="gemini-error"]').textContent(),
          'API key not valid. Please pass a valid API key.',
        );
      });
    },
  },
];
